#pragma once

#include <curl/curl.h>

#include <string>

namespace zubo {

// libcurl, loaded at the first download instead of linked. Linked, it brings some thirty libraries
// (TLS, Kerberos, LDAP, ...) into every start: their loading and relocation cost milliseconds and
// megabytes of memory before the first frame, for a download that most runs make late or never.
class CurlLibrary {
public:
    struct Functions {
        CURLcode (*globalInit)(long flags) = nullptr;
        CURL* (*easyInit)() = nullptr;
        void (*easyCleanup)(CURL* easy) = nullptr;
        CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...) = nullptr;
        CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
        const char* (*easyStrerror)(CURLcode code) = nullptr;
        CURLM* (*multiInit)() = nullptr;
        CURLMcode (*multiCleanup)(CURLM* multi) = nullptr;
        CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy) = nullptr;
        CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy) = nullptr;
        CURLMcode (*multiPerform)(CURLM* multi, int* running) = nullptr;
        CURLMcode (*multiPoll)(CURLM* multi, curl_waitfd* fds, unsigned int count, int timeoutMs, int* ready) = nullptr;
        CURLMcode (*multiWakeup)(CURLM* multi) = nullptr;
        CURLMsg* (*multiInfoRead)(CURLM* multi, int* left) = nullptr;
    };

    // Loads the library and runs its global set-up once; null (with the reason) when it is not
    // installed or lacks a function. The functions stay for the life of the process.
    static const Functions* Load(std::string& error);
    // The functions a successful Load found.
    static const Functions& functions();
};

}  // namespace zubo
