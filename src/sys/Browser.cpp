// Browser.cpp — xdg-open through start_program.
#include "sys/Browser.h"

#include "sys/Subprocess.h"

namespace sys {

XdgBrowser::XdgBrowser(std::string opener) : m_opener(std::move(opener)) {}

bool XdgBrowser::open(const std::string& address) {
    // Cleared first, so that the text of an earlier failure does not outlive the next attempt.
    m_last_error.clear();
    if (address.empty() || address.front() == '-') {
        m_last_error = "not a web address";
        return false;
    }
    // A failed start leaves its reason in m_last_error.
    return start_program({m_opener, address}, &m_last_error);
}

}  // namespace sys
