// ThemePart.h — xl/theme/theme1.xml: the colour and font scheme that theme colours and
// tints refer to.
#pragma once

#include <string>

namespace xl::writer {

std::string theme_xml();

}  // namespace xl::writer
