// The browser's share sheet for WebUrlOpener. navigator.share needs the page's transient
// activation, which a touch or a click gives for a few seconds; the game offers its share a frame
// or more after the touch, usually still within them. A share offered once it has lapsed waits for
// the next touch or click, and that event's own handler makes the call.
var zuboShare = (function () {
  var pending = null;
  // Tells the game's debug log how a share went, by a code WebUrlOpener names; set by the game.
  var report = function () {};

  function pictureFile(path) {
    try {
      return new File([FS.readFile(path)], path.split('/').pop(), { type: 'image/png' });
    } catch (e) {
      console.info('zubo: no picture to attach at ' + path + ': ' + e);
      report(4);
      return null;
    }
  }

  // The picture only when the browser says it can share files, else the text and the address.
  function dataOf(text, url, picture) {
    var data = {};
    if (text) data.text = text;
    if (url) data.url = url;
    var file = picture ? pictureFile(picture) : null;
    if (file) {
      if (navigator.canShare && navigator.canShare({ files: [file] })) data.files = [file];
      else report(5);
    }
    return data;
  }

  function call(share) {
    navigator.share(share.data).then(
      function () {
        report(0);
      },
      function (error) {
        var name = (error && error.name) || String(error);
        if (name === 'AbortError') {
          report(1);
        } else if (name === 'NotAllowedError' && !share.retried) {
          share.retried = true;
          pending = share;
          report(2);
        } else {
          console.info('zubo: the share failed: ' + name + (error && error.message ? ' ' + error.message : ''));
          report(3);
        }
      },
    );
  }

  function onGesture() {
    if (!pending) return;
    var share = pending;
    pending = null;
    call(share);
  }
  addEventListener('touchend', onGesture, true);
  addEventListener('click', onGesture, true);
  addEventListener('keyup', onGesture, true);

  return {
    // Whether the page has a share sheet at all; without one the game opens the share's link.
    available: function () {
      return typeof navigator.share === 'function';
    },
    offer: function (text, url, picture, link) {
      if (typeof navigator.share !== 'function') {
        if (link) window.open(link, '_blank', 'noopener,noreferrer');
        return;
      }
      var share = { data: dataOf(text, url, picture), retried: false };
      var active = !navigator.userActivation || navigator.userActivation.isActive;
      if (active) {
        call(share);
      } else {
        // The newest share wins: the player asked for it last.
        pending = share;
        report(2);
      }
    },
    setReport: function (f) {
      report = f;
    },
    pending: function () {
      return pending !== null;
    },
  };
})();
