// Browser.h — opening a web address in the user's default browser.
//
// The address is handed to the opener program (xdg-open) as its one argument, from an
// argument vector: no shell reads it.
#pragma once

#include <string>

namespace sys {

class Browser {
public:
    virtual ~Browser() = default;
    // Starts the browser on address; false when it could not be started. Does not wait.
    virtual bool open(const std::string& address) = 0;
};

class XdgBrowser final : public Browser {
public:
    explicit XdgBrowser(std::string opener = "xdg-open");
    // An empty address, or one starting with "-" (which the opener would take for an option),
    // is refused.
    bool open(const std::string& address) override;
    const std::string& last_error() const { return m_last_error; }

private:
    std::string m_opener;
    std::string m_last_error;
};

}  // namespace sys
