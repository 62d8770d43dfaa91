/*
 * Runs HTTP downloads through curl's multi interface on a worker thread and hands each outcome
 * back to the thread that polls. Get files the callback under a new id and queues the request; the
 * worker turns it into a Transfer, lets curl run it and delivers a DownloadResult, which Poll
 * matches to its callback by that id. The two queues between the threads are guarded by mutex_,
 * while the running transfers are a local of Work and need no lock. Get and Poll belong on one
 * thread, since callbacks_ has no lock.
 */
#include "platform/desktop/CurlDownloader.h"

#include "platform/DeviceInfo.h"
#include "platform/desktop/CurlLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>

namespace zubo {

namespace {

// The library's functions; only reached once Start has loaded them.
const CurlLibrary::Functions& Curl() { return CurlLibrary::functions(); }

}  // namespace

// Must stay at one address while its handle lives: Configure gives curl raw pointers to the object
// and to its error buffer. Hence no copies, and a unique_ptr in the running list.
struct CurlDownloader::Transfer {
    Request request;
    CURL* easy = nullptr;
    long timeoutMs = 0;
    std::string body;
    bool tooLarge = false;
    bool refusedStatus = false;  // the answer's status was not 2xx: its body is not read
    char error[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The handle has to be out of the multi handle by now; CollectFinished and the end of Work
    // remove it first.
    ~Transfer() {
        if (easy) Curl().easyCleanup(easy);
    }
};

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

bool Success(long status) { return status >= 200 && status < 300; }

// 2.5 gives 2500, and 900 is cut to 600 s, so 600000. A tiny 0.0001 rounds to 0, which curl reads
// as no timeout at all, so the result is at least 1. Infinity gets the default, not the longest
// timeout.
long TimeoutMs(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) seconds = DownloadLimits{}.timeoutSeconds;
    seconds = std::min(seconds, CurlDownloader::kLongestTimeout);
    return std::max(1L, std::lround(seconds * 1000.0));
}

std::string Seconds(long ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(ms) / 1000.0);
    return text;
}

// 0 as long as no answer has come, for instance when the host was not reached.
long StatusOf(CURL* easy) {
    long status = 0;
    Curl().easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

DownloadResult Failure(std::string why, long status = 0) {
    DownloadResult result;
    result.httpStatus = status;
    result.error = std::move(why);
    return result;
}

const std::string& UserAgent() {
    static const std::string agent = "Zubo/" + DeviceInfo::appVersion();
    return agent;
}

// Takes the bytes as they arrive; taking none stops the transfer: an error page is not read, and an answer
// that grows past the cap goes no further.
size_t ReceiveBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlDownloader::Transfer*>(user);
    const size_t bytes = size * count;
    if (!Success(StatusOf(t.easy))) {
        // curl reports either early stop as the same write error; the flags let WhyFailed tell
        // them apart.
        t.refusedStatus = true;
        return 0;
    }
    const std::size_t cap = t.request.limits.maxBytes;
    // Written as a subtraction so that no sum can overflow; the first test keeps cap - bytes from
    // wrapping. With a cap of 100 and 80 bytes held, 20 more fit (80 > 80 is false) and 21 do not
    // (80 > 79).
    if (bytes > cap || t.body.size() > cap - bytes) {
        t.tooLarge = true;
        return 0;
    }
    t.body.append(data, bytes);
    return bytes;
}

}  // namespace

CurlDownloader::CurlDownloader() = default;

CurlDownloader::~CurlDownloader() {
    if (!multi_) return;
    // The flag goes up before the wakeup, so the woken worker sees it. The multi handle is freed
    // only after the join, because the worker uses it until its last line.
    stopping_ = true;
    Curl().multiWakeup(Multi(multi_));
    worker_.join();
    Curl().multiCleanup(Multi(multi_));
}

bool CurlDownloader::Start() {
    // A failed start is remembered: later requests fail at once instead of trying again.
    if (multi_ || startFailed_) return multi_ != nullptr;
    std::string error;
    if (!CurlLibrary::Load(error)) {
        startFailed_ = true;
        return false;
    }
    multi_ = Curl().multiInit();
    startFailed_ = multi_ == nullptr;
    // Last, because the worker reads multi_ without a lock.
    if (multi_) worker_ = std::thread([this] { Work(); });
    return multi_ != nullptr;
}

void CurlDownloader::Get(const std::string& url, const DownloadLimits& limits,
                         std::function<void(const DownloadResult&)> done) {
    const std::uint64_t id = nextId_++;
    callbacks_.emplace(id, std::move(done));
    if (!Start()) {
        // Even this failure goes through finished_, so the callback runs in Poll and never inside
        // Get.
        Deliver(id, Failure("the network library could not start"));
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(Request{id, url, limits});
    }
    // The worker may be asleep in multiPoll for up to a second. This curl call may come from
    // another thread, and one sent just before the sleep ends it at once.
    Curl().multiWakeup(Multi(multi_));
}

void CurlDownloader::Poll() {
    std::vector<std::pair<std::uint64_t, DownloadResult>> due;
    {
        // Only the swap is locked: a callback that calls Get takes mutex_ again and would deadlock
        // if it were still held here.
        const std::lock_guard<std::mutex> lock(mutex_);
        due.swap(finished_);
    }
    // A callback may start another request: it is queued, and arrives in a later poll.
    for (auto& [id, result] : due) {
        const auto it = callbacks_.find(id);
        if (it == callbacks_.end()) continue;
        // Taken out before the call, because a callback that calls Get inserts into callbacks_ and
        // may invalidate the iterator. pending() no longer counts this request while its callback
        // runs.
        std::function<void(const DownloadResult&)> done = std::move(it->second);
        callbacks_.erase(it);
        if (done) done(result);
    }
}

// Reached from the worker and, when Start fails, from Get's thread. It locks mutex_ itself, so no
// caller may hold it.
void CurlDownloader::Deliver(std::uint64_t id, DownloadResult result) {
    const std::lock_guard<std::mutex> lock(mutex_);
    finished_.emplace_back(id, std::move(result));
}

void CurlDownloader::Work() {
    std::vector<std::unique_ptr<Transfer>> running;
    while (!stopping_) {
        StartWaiting(running);
        int active = 0;
        Curl().multiPerform(Multi(multi_), &active);
        CollectFinished(running);
        if (stopping_) break;
        // Returns when a socket is ready, a curl timer is due, or Get or the destructor wakes it.
        Curl().multiPoll(Multi(multi_), nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off here deliver no result; they only leave the multi handle before their
    // destructors free the easy handles.
    for (const auto& t : running) Curl().multiRemoveHandle(Multi(multi_), t->easy);
}

namespace {

bool Configure(CurlDownloader::Transfer& t, curl_write_callback receive) {
    CURL* easy = t.easy;
    const std::size_t cap = t.request.limits.maxBytes;
    // Clipped first, since a cap beyond curl_off_t's range would turn negative in the cast.
    const auto declaredCap =
        static_cast<curl_off_t>(std::min<std::size_t>(cap, std::numeric_limits<curl_off_t>::max()));
    const CURLcode codes[] = {
        Curl().easySetopt(easy, CURLOPT_URL, t.request.url.c_str()),
        Curl().easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"),
        Curl().easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"),
        Curl().easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L),
        Curl().easySetopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(CurlDownloader::kMaxRedirects)),
        Curl().easySetopt(easy, CURLOPT_NOSIGNAL, 1L),
        // A transfer stopped while its host name is being looked up leaves the lookup behind, not waited for.
        Curl().easySetopt(easy, CURLOPT_QUICK_EXIT, 1L),
        Curl().easySetopt(easy, CURLOPT_TIMEOUT_MS, t.timeoutMs),
        Curl().easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                          std::min(t.timeoutMs, std::lround(CurlDownloader::kConnectSeconds * 1000.0))),
        // A declared length above the cap fails before any of the body comes (0 would mean no cap).
        Curl().easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, std::max<curl_off_t>(declaredCap, 1)),
        Curl().easySetopt(easy, CURLOPT_WRITEFUNCTION, receive),
        Curl().easySetopt(easy, CURLOPT_WRITEDATA, &t),
        Curl().easySetopt(easy, CURLOPT_ERRORBUFFER, t.error),
        Curl().easySetopt(easy, CURLOPT_PRIVATE, &t),
        Curl().easySetopt(easy, CURLOPT_USERAGENT, UserAgent().c_str()),
    };
    // One refused option fails the whole start, so no transfer runs without its protocol, time or
    // size limits.
    return std::all_of(std::begin(codes), std::end(codes), [](CURLcode c) { return c == CURLE_OK; });
}

}  // namespace

void CurlDownloader::StartWaiting(std::vector<std::unique_ptr<Transfer>>& running) {
    while (running.size() < static_cast<std::size_t>(kMaxTransfers)) {
        auto t = std::make_unique<Transfer>();
        {
            // The lock ends with this block, before the slow curl set-up and before Deliver, which
            // locks the same mutex.
            const std::lock_guard<std::mutex> lock(mutex_);
            if (waiting_.empty()) return;
            t->request = std::move(waiting_.front());
            waiting_.pop_front();
        }
        t->timeoutMs = TimeoutMs(t->request.limits.timeoutSeconds);
        t->easy = Curl().easyInit();
        // The tests run in order, so Configure never sees a null handle. On failure t is destroyed
        // by the continue, which frees the handle, and the slot goes to the next waiting request.
        if (!t->easy || !Configure(*t, ReceiveBody) || Curl().multiAddHandle(Multi(multi_), t->easy) != CURLM_OK) {
            Deliver(t->request.id, Failure("cannot start the download of " + t->request.url));
            continue;
        }
        running.push_back(std::move(t));
    }
}

namespace {

// The order decides the message. A 404 page stopped by ReceiveBody ends as a write error with
// refusedStatus set and reads "HTTP 404"; a 404 answer that times out before that reads as a
// timeout.
std::string WhyFailed(const CurlDownloader::Transfer& t, CURLcode code, long status) {
    const bool answerRefused = code == CURLE_OK || t.refusedStatus || code == CURLE_FILESIZE_EXCEEDED;
    if (status != 0 && !Success(status) && answerRefused) return "HTTP " + std::to_string(status);
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "larger than " + std::to_string(t.request.limits.maxBytes) + " bytes";
    if (code == CURLE_OPERATION_TIMEDOUT) return "timed out after " + Seconds(t.timeoutMs) + " s";
    if (t.error[0] != '\0') return t.error;
    return Curl().easyStrerror(code);
}

DownloadResult ResultOf(CurlDownloader::Transfer& t, CURLcode code) {
    const long status = StatusOf(t.easy);
    if (code != CURLE_OK || !Success(status)) return Failure(WhyFailed(t, code, status), status);
    DownloadResult result;
    result.ok = true;
    result.httpStatus = status;
    result.body = std::move(t.body);
    char* type = nullptr;
    // The string belongs to the easy handle, so it is copied while the transfer still exists.
    if (Curl().easyGetinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) result.contentType = type;
    return result;
}

}  // namespace

void CurlDownloader::CollectFinished(std::vector<std::unique_ptr<Transfer>>& running) {
    int left = 0;
    while (CURLMsg* message = Curl().multiInfoRead(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto it = std::find_if(running.begin(), running.end(), [&](const std::unique_ptr<Transfer>& t) {
            return t->easy == message->easy_handle;
        });
        if (it == running.end()) continue;
        // Read before the handle is removed, because curl's message does not outlive that call.
        // The erase comes last, as ResultOf still queries the handle.
        const CURLcode code = message->data.result;
        Curl().multiRemoveHandle(Multi(multi_), (*it)->easy);
        Deliver((*it)->request.id, ResultOf(**it, code));
        running.erase(it);
    }
}

}  // namespace zubo
