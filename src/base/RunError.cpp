// RunError.cpp — run-time error with the original error number, and the unexpected-error text.
#include "base/RunError.h"

#include "base/Number.h"

namespace base {

RunError::RunError(int number, std::string what)
    : std::runtime_error(std::move(what)), m_number(number) {}

std::string unexpected_error_message(int number, int place, std::string_view place_text,
                                     std::string_view version_display, std::string_view opener) {
    std::string m(opener);
    m += digits(number);
    m += " nella linea : ";
    m += digits(place);
    m += place_text;
    m += version_display;
    return m;
}

}  // namespace base
