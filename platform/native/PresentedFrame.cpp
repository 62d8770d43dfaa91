/*
 * Keeps a copy of a draw list's size, clear colour, vertices and batch keys, and tells whether
 * another list matches it. Remember replaces the whole record; Shows answers false until there is
 * one.
 */
#include "platform/native/PresentedFrame.h"

#include <cstring>

namespace zubo {

PresentedFrame::Batch PresentedFrame::KeyOf(const DrawBatch& batch) {
    Batch key;
    if (batch.texture) {
        key.texture = batch.texture->uid();
        key.revision = batch.texture->revision;
    }
    key.firstQuad = batch.firstQuad;
    key.quadCount = batch.quadCount;
    key.stencil = batch.stencil;
    key.blend = batch.blend;
    return key;
}

bool PresentedFrame::Shows(const DrawList& list) const {
    if (!known_ || list.targetSize() != size_ || list.clearColor() != clear_) return false;
    const std::vector<DrawVertex>& vertices = list.vertices();
    if (vertices.size() != vertices_.size() || list.batches().size() != batches_.size()) return false;
    // The counts are already known to be equal, so the comparison stays within both arrays. Equal
    // values with different bytes, such as 0.0 and -0.0, count as a change and cost only a redraw.
    if (!vertices.empty() && std::memcmp(vertices.data(), vertices_.data(), vertices.size() * sizeof(DrawVertex)) != 0)
        return false;
    for (std::size_t i = 0; i < batches_.size(); ++i)
        if (!(KeyOf(list.batches()[i]) == batches_[i])) return false;
    return true;
}

void PresentedFrame::Remember(const DrawList& list) {
    known_ = true;
    size_ = list.targetSize();
    clear_ = list.clearColor();
    vertices_ = list.vertices();
    batches_.clear();
    for (const DrawBatch& batch : list.batches()) batches_.push_back(KeyOf(batch));
}

}  // namespace zubo
