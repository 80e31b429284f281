/*
 * Hands rules and saves to the viewer as bytes, and files to the scratch folder.
 */
#include "support/viewer_harness.h"

namespace mirevane::test {

// folder and prompts are declared before viewer, so both exist when it is built.
ViewerHarness::ViewerHarness(const Image& rules) : viewer(folder.Prefix(), prompts) { viewer.LoadRulesBytes(rules); }

Text ViewerHarness::Write(std::string_view name, const Image& bytes) const { return folder.WriteFile(name, bytes); }

Outcome ViewerHarness::Open(const Image& save, std::string_view name) { return viewer.OpenSaveBytes(name, save); }

}  // namespace mirevane::test
