// Http.h — an HTTP GET of a small text into memory.
//
// The new-version check fetches the published version text with it. The call blocks until the
// body has arrived, the server refused, the time-out passed, or the server answered an error.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace sys {

enum class HttpOutcome {
    Ok,          // 2xx: body holds the content
    HttpError,   // the server answered with another status (404, 500, ...)
    Refused,     // nothing listens at the address
    TimedOut,    // no complete answer within the time-out
    Failed,      // anything else (name not resolved, bad address, body too large, ...)
};

struct HttpReply {
    HttpOutcome outcome = HttpOutcome::Failed;
    long status = 0;       // the HTTP status when the server answered, else 0
    std::string body;      // the bytes of the body as received
    std::string detail;    // why it failed
    bool ok() const { return outcome == HttpOutcome::Ok; }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpReply get(const std::string& url, std::chrono::milliseconds timeout) = 0;
};

// libcurl, http and https only, following at most 5 redirections; a body larger than
// max_body bytes is a failure (the texts fetched are a few bytes).
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(std::size_t max_body = 1 << 20);
    HttpReply get(const std::string& url, std::chrono::milliseconds timeout) override;

private:
    std::size_t m_max_body;
};

}  // namespace sys
