// Printers.h — the default printer's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sys {

class Printers {
public:
    virtual ~Printers() = default;
    // The default printer's name, or nothing when no default printer is configured.
    virtual std::optional<std::string> default_printer() = 0;
};

// Asks the print system with `lpstat -d`; no lpstat program means no printer.
class LpstatPrinters final : public Printers {
public:
    explicit LpstatPrinters(std::string program = "lpstat");
    std::optional<std::string> default_printer() override;

private:
    std::string m_program;
};

// The name in the output of `lpstat -d` ("system default destination: NAME"); nothing for
// "no system default destination" or any other output.
std::optional<std::string> parse_lpstat_default(std::string_view output);

}  // namespace sys
