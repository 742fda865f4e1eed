#pragma once

#include <string_view>

// What the program says about itself: the addresses the about window and the web site command
// hand to the desktop. The package's fields (home page, maintainer) are read from here too
// (packaging/CMakeLists.txt), so this is the one place to change them. Both addresses are
// placeholders under example.org until the product's owner gives the real ones.
namespace kestrova::product {

// The program's version: the main window's title and the about window show it, and the build
// takes it as the project's version (the package's, the manual page's).
inline constexpr std::string_view kVersion = "1.0.0";

// The product's web site: the about window's site link and "Справка" → "Зайти на сайт".
inline constexpr std::string_view kWebSite = "https://kestrova.example.org/";
// The developers' mail address, behind the about window's author link.
inline constexpr std::string_view kAuthorMail = "team@kestrova.example.org";
// The version a mail to the developers names in its subject.
inline constexpr std::string_view kMailSubject = "Kestrova%20(0.4.1.1)";

}  // namespace kestrova::product
