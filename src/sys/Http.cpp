// Http.cpp — the GET through libcurl's easy interface.
#include "sys/Http.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace sys {

namespace {

// Each GET runs on its own curl handle and blocks until the transfer ends. While it runs, curl
// hands the received chunks to on_data, which appends them through a Sink to the body of the reply
// being built. Afterwards the curl result is sorted into an outcome first, and the HTTP status
// counts only when the transfer itself succeeded.
struct Sink {
    std::string* body;
    std::size_t limit;
    bool overflow = false;
};

std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    std::size_t n = size * count;
    // A body of exactly limit bytes still passes; the chunk that would exceed it is not appended
    // at all.
    if (sink->body->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;   // makes curl stop with CURLE_WRITE_ERROR
    }
    sink->body->append(data, n);
    return n;
}

void global_init() {
    // curl's global set-up must run once before handles are used, however many clients are
    // constructed.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::size_t max_body) : m_max_body(max_body) { global_init(); }

HttpReply CurlHttpClient::get(const std::string& url, std::chrono::milliseconds timeout) {
    HttpReply reply;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        reply.detail = "curl_easy_init failed";
        return reply;
    }
    char error[CURL_ERROR_SIZE] = {0};
    Sink sink{&reply.body, m_max_body};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    // Keeps curl from using signals for time-outs, which would be unsuitable in a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    CURLcode rc = curl_easy_perform(c);
    // Read before the error check, so a 200 reply that grew too large keeps status 200 although
    // its outcome is Failed.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    if (rc != CURLE_OK) {
        reply.detail = error[0] ? error : curl_easy_strerror(rc);
        // Drops a partly received body so that no caller takes it for the content.
        reply.body.clear();
        // Tested first because rc is then only curl's general write error, which would hide the
        // real reason.
        if (sink.overflow) {
            reply.outcome = HttpOutcome::Failed;
            reply.detail = "body larger than " + std::to_string(m_max_body) + " bytes";
        } else if (rc == CURLE_COULDNT_CONNECT) {
            reply.outcome = HttpOutcome::Refused;
        } else if (rc == CURLE_OPERATION_TIMEDOUT) {
            reply.outcome = HttpOutcome::TimedOut;
        } else {
            reply.outcome = HttpOutcome::Failed;
        }
        return reply;
    }
    if (reply.status >= 200 && reply.status < 300) {
        reply.outcome = HttpOutcome::Ok;
    } else {
        // The body is kept here, so a 404 reply still carries the server's error page.
        reply.outcome = HttpOutcome::HttpError;
        reply.detail = "HTTP status " + std::to_string(reply.status);
    }
    return reply;
}

}  // namespace sys
