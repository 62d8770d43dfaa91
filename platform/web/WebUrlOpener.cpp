#include "platform/web/WebUrlOpener.h"

#include "platform/DebugLog.h"

#include <emscripten/emscripten.h>

#include <iterator>
#include <string>

// With noopener the browser gives no handle back, and a blocked pop-up is its own to report.
EM_JS(void, zubo_open_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });

// The share sheet lives in WebShare.js; what it reports comes back as lines of the debug log.
EM_JS(int, zubo_can_share, (), { return zuboShare.available() ? 1 : 0; });
EM_JS(void, zubo_share_hook_report, (), { zuboShare.setReport(function(code) { _zubo_web_share_report(code); }); });
EM_JS(void, zubo_share, (const char* text, const char* url, const char* picture, const char* link),
      { zuboShare.offer(UTF8ToString(text), UTF8ToString(url), UTF8ToString(picture), UTF8ToString(link)); });

namespace {

// The log of the opener the page made; the page has one engine, and so one opener.
zubo::DebugLog* shareLog = nullptr;

}  // namespace

// The codes of WebShare.js's reports; the page's console has the browser's own words.
extern "C" EMSCRIPTEN_KEEPALIVE void zubo_web_share_report(int code) {
    static constexpr const char* kReports[] = {
        "shared",
        "the player cancelled the share",
        "the share waits for the next touch",
        "the share failed",
        "no picture to attach",
        "the browser shares no files, so the picture stays behind",
    };
    const bool known = code >= 0 && code < static_cast<int>(std::size(kReports));
    if (shareLog) shareLog->Log(std::string("WebUrlOpener: ") + (known ? kReports[code] : "an unknown share report"));
}

namespace zubo {

bool WebUrlOpener::Opens(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

WebUrlOpener::WebUrlOpener(DebugLog& log) : log_(&log) {
    shareLog = log_;
    zubo_share_hook_report();
}

WebUrlOpener::~WebUrlOpener() {
    if (shareLog == log_) shareLog = nullptr;
}

bool WebUrlOpener::CanShare() const { return zubo_can_share() != 0; }

bool WebUrlOpener::Share(const ShareRequest& request) {
    // The link must be one this opener would open; the rest only fills the sheet.
    const std::string link = Opens(request.link) ? request.link : std::string();
    if (!request.link.empty() && link.empty()) log_->Warn("WebUrlOpener: refused to open " + request.link);
    zubo_share(request.text.c_str(), request.url.c_str(), request.picture.c_str(), link.c_str());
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
