// Where the play scene's board and trays sit on the canvas, in CSS pixels from its top-left. The
// scene is laid out for 9:16 and fitted whole: a taller screen keeps the layout's width, a wider one
// its height (BoardLayout::FitCameraSize). These follow app/PlayScene.cpp and board/BoardLayout.cpp.
const kLayoutAspect = 9 / 16;
const kCameraSize = 10;
const kSlotStep = 0.74 * 2.52; // the board's scale times the slot distance
const kBoardOrigin = { x: -0.525 * 0.74, y: 0.63 };
const kTrays = [-3.7, 0, 3.7].map((x) => ({ x, y: -6.9 + 0.2 }));
const kLift = 1.5; // a held shape rides this far above the finger
const kHeldCellScale = 1.2 * 1.2; // drag scale times the held spread
const kCellSpacing = 2.52 * 0.7;

export function viewOf(rect) {
  const aspect = rect.width / rect.height;
  const size = aspect < kLayoutAspect ? (kCameraSize * kLayoutAspect) / aspect : kCameraSize;
  return { height: 2 * size, width: 2 * size * aspect };
}

export function worldToCss(rect, world) {
  const view = viewOf(rect);
  return {
    x: rect.left + (world.x / view.width + 0.5) * rect.width,
    y: rect.top + (0.5 - world.y / view.height) * rect.height,
  };
}

export function slotWorld(column, row) {
  return { x: kBoardOrigin.x + (column - 2) * kSlotStep, y: kBoardOrigin.y + (row - 2) * kSlotStep };
}

export function trayWorld(tray) {
  return kTrays[tray - 1];
}

// Where the finger must be for the shape's first cell to sit over the slot.
export function fingerForMainCell(target, cells) {
  const h = kCellSpacing / 2;
  const p = cells[0]?.position ?? { x: 0, y: 0 };
  const n = cells.length;
  const local =
    n === 1
      ? { x: 0, y: 0.2 }
      : n === 2
        ? { x: kCellSpacing * p.x, y: kCellSpacing * p.y - h + 0.2 }
        : { x: kCellSpacing * p.x - h, y: kCellSpacing * p.y - h + 0.2 };
  return { x: target.x - local.x * kHeldCellScale, y: target.y - kLift - local.y * kHeldCellScale };
}

// Every slot for the shape's first cell from which every cell lands on a free slot.
export function freePlaces(board, cells) {
  const free = new Set(
    board._cellInfo1DList.filter((s) => !s.IsFilledByCell).map((s) => `${s.position.x},${s.position.y}`),
  );
  const first = cells[0].position;
  return board._cellInfo1DList
    .map((slot) => slot.position)
    .filter((at) => cells.every((c) => free.has(`${at.x + c.position.x - first.x},${at.y + c.position.y - first.y}`)));
}

export function filledCount(board) {
  return board._cellInfo1DList.filter((s) => s.IsFilledByCell).length;
}

const kLineTarget = 10;

// The board once a drop of the shape's first cell on `target` has landed and its clearing is over:
// a line clears when its filled slots add up to 10, every such line of a wave at once, and the next
// wave looks again. Filled slots as "x,y" -> value, and how many waves cleared.
export function boardAfterDrop(board, cells, target) {
  const filled = new Map(
    board._cellInfo1DList.filter((s) => s.IsFilledByCell).map((s) => [`${s.position.x},${s.position.y}`, s.value]),
  );
  const first = cells[0].position;
  for (const c of cells) filled.set(`${target.x + c.position.x - first.x},${target.y + c.position.y - first.y}`, c.value);
  const { x: width, y: height } = board.boardSize;
  const line = (column, row) =>
    column >= 0
      ? Array.from({ length: height }, (_, y) => `${column},${y}`)
      : Array.from({ length: width }, (_, x) => `${x},${row}`);
  let waves = 0;
  for (;;) {
    const lines = [];
    for (let x = 0; x < width; ++x) lines.push(line(x, -1));
    for (let y = 0; y < height; ++y) lines.push(line(-1, y));
    const full = lines.filter((keys) => keys.reduce((sum, k) => sum + (filled.get(k) ?? 0), 0) === kLineTarget);
    if (full.length === 0) return { filled, waves };
    for (const keys of full) for (const k of keys) filled.delete(k);
    waves += 1;
  }
}

// Whether the board's filled slots are exactly these, with these values.
export function boardShows(board, filled) {
  return board._cellInfo1DList.every((s) => {
    const key = `${s.position.x},${s.position.y}`;
    return s.IsFilledByCell === filled.has(key) && (!s.IsFilledByCell || s.value === filled.get(key));
  });
}
