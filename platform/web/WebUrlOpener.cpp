#include "platform/web/WebUrlOpener.h"

#include "platform/DebugLog.h"

#include <emscripten/emscripten.h>

// With noopener the browser gives no handle back, and a blocked pop-up is its own to report.
EM_JS(void, zubo_open_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });

namespace zubo {

bool WebUrlOpener::Opens(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

bool WebUrlOpener::Open(const std::string& url) {
    if (!Opens(url)) {
        log_->Warn("WebUrlOpener: refused to open " + url);
        return false;
    }
    zubo_open_tab(url.c_str());
    return true;
}

}  // namespace zubo
