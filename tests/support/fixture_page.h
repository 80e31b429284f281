// A page that only the tests define: one registry row beside the program's,
// whose entries come from a fixture and from the open game's city selector.
// Every face must show it without a line of its own naming it.
#pragma once

#include "viewer/page_registry.h"

namespace mirevane::test {

inline constexpr std::string_view kFixturePage = "fixture";
inline constexpr std::string_view kFixtureCaption = "Fixture";

// "Fixture page" and one line per city of the open game: "city: <name>".
Lines FixtureLines(const ViewModel& view);

// How often the fixture page's entries were made, in all.
int& FixtureBuilds();

// The program's rows and the fixture page after them; its JSON member
// "fixture" is the lines as an array, last in the document.
PageRegistry RegistryWithFixturePage();

}  // namespace mirevane::test
