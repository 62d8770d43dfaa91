/*
 * Opens libcurl at run time and fills a table of function pointers through which it is called.
 * Load does the work once and keeps the outcome, so later calls repeat the first answer, a failure
 * included. functions() hands out the table whether or not a load has succeeded, and its pointers
 * start as null, so a successful Load must come before any call through it.
 */
#include "platform/desktop/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace zubo {

namespace {

constexpr const char* kLibrary = "libcurl.so.4";

// Keeps the name of the first function not found; later misses leave it as it is. Function is
// deduced from the field, so the cast always matches the field's declared type.
template <typename Function>
void Resolve(void* library, const char* name, Function& into, std::string& missing) {
    into = reinterpret_cast<Function>(::dlsym(library, name));
    if (!into && missing.empty()) missing = name;
}

std::string LoadAll(CurlLibrary::Functions& f) {
    // Kept open for the life of the process: the downloader's thread may use it to the end.
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        return std::string("cannot load ") + kLibrary + ": " + (why ? why : "unknown reason");
    }
    std::string missing;
    Resolve(library, "curl_global_init", f.globalInit, missing);
    Resolve(library, "curl_easy_init", f.easyInit, missing);
    Resolve(library, "curl_easy_cleanup", f.easyCleanup, missing);
    Resolve(library, "curl_easy_setopt", f.easySetopt, missing);
    Resolve(library, "curl_easy_getinfo", f.easyGetinfo, missing);
    Resolve(library, "curl_easy_strerror", f.easyStrerror, missing);
    Resolve(library, "curl_multi_init", f.multiInit, missing);
    Resolve(library, "curl_multi_cleanup", f.multiCleanup, missing);
    Resolve(library, "curl_multi_add_handle", f.multiAddHandle, missing);
    Resolve(library, "curl_multi_remove_handle", f.multiRemoveHandle, missing);
    Resolve(library, "curl_multi_perform", f.multiPerform, missing);
    Resolve(library, "curl_multi_poll", f.multiPoll, missing);
    Resolve(library, "curl_multi_wakeup", f.multiWakeup, missing);
    Resolve(library, "curl_multi_info_read", f.multiInfoRead, missing);
    // Has to come before the next line, which already calls through one of these pointers.
    if (!missing.empty()) return std::string(kLibrary) + " has no " + missing;
    if (f.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::string(kLibrary) + " did not start";
    return {};
}

}  // namespace

const CurlLibrary::Functions& CurlLibrary::functions() {
    static Functions loaded;
    return loaded;
}

const CurlLibrary::Functions* CurlLibrary::Load(std::string& error) {
    static std::string problem;
    static std::once_flag once;
    // Threads arriving together wait here until the one load ends, so problem is final when read
    // below. The const_cast is valid because the table itself is not const.
    std::call_once(once, [] { problem = LoadAll(const_cast<Functions&>(functions())); });
    error = problem;
    return problem.empty() ? &functions() : nullptr;
}

}  // namespace zubo
