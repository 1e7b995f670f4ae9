// Printers.h — the default printer's name and the installed printers' names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

class Printers {
public:
    virtual ~Printers() = default;
    // The default printer's name, or nothing when no default printer is configured.
    virtual std::optional<std::string> default_printer() = 0;
    // The installed printers' names, in the order the print system lists them; none when there
    // is no print system.
    virtual std::vector<std::string> installed() = 0;
};

// Asks the print system (CUPS) with `lpstat -d` and `lpstat -e`; no lpstat program means no
// printer.
class LpstatPrinters final : public Printers {
public:
    explicit LpstatPrinters(std::string program = "lpstat");
    std::optional<std::string> default_printer() override;
    std::vector<std::string> installed() override;

private:
    std::string m_program;
};

// The name in the output of `lpstat -d` ("system default destination: NAME"); nothing for
// "no system default destination" or any other output.
std::optional<std::string> parse_lpstat_default(std::string_view output);
// The names in the output of `lpstat -e`: one destination a line, blanks around it dropped,
// empty lines and the program's own "lpstat:" complaints skipped.
std::vector<std::string> parse_lpstat_destinations(std::string_view output);

}  // namespace sys
