// WebGL answers getError only once the GPU has run every call before it: under a software
// rasterizer that is a wait for the whole last frame's drawing, and the renderer asks once a frame.
// The page asks the browser at most once a second; in between it answers with the errors its own GL
// wrappers recorded. GL keeps an error until it is read, so none is lost, only reported later.
mergeInto(LibraryManager.library, {
  $zuboGlErrors: { lastAsked: -Infinity },
  glGetError__deps: ['$GL', '$zuboGlErrors'],
  glGetError__sig: 'i',
  glGetError: function () {
    var recorded = GL.lastError;
    GL.lastError = 0;
    if (recorded) return recorded;
    var now = performance.now();
    if (now - zuboGlErrors.lastAsked < 1000) return 0;
    zuboGlErrors.lastAsked = now;
    return GLctx.getError();
  },
});
