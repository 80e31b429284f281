#include "support/viewer_harness.h"

namespace mirevane::test {

ViewerHarness::ViewerHarness(const Image& rules) : viewer(folder.Prefix(), prompts) {
  viewer.LoadRules(Write("civ3mod.bic", rules));
}

Text ViewerHarness::Write(std::string_view name, const Image& bytes) const { return folder.WriteFile(name, bytes); }

void ViewerHarness::Open(const Image& save, std::string_view name) { viewer.OpenSave(Write(name, save)); }

}  // namespace mirevane::test
