// mirevane-collation-binary OUTPUT: writes the C++ source of the tailored
// collation's binary form (see collation_tailoring.h), made with the ICU this
// program is linked with. Runs once per build; exit status 1 on any failure.
#include <unicode/tblcoll.h>
#include <unicode/ucol.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/usetiter.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "core/collation_tailoring.h"

namespace {

// True when no contraction or prefix of `tailored` is made of ASCII characters
// alone and no ASCII character expands: each ASCII character, wherever it
// stands, gives the collation elements it gives alone. Going through every
// contraction of the root collation takes ICU some 90 million instructions,
// which is why the build asks and not every start.
bool MapsAsciiAlone(const icu::RuleBasedCollator& tailored) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeSet contractions;
  icu::UnicodeSet expansions;
  ucol_getContractionsAndExpansions(tailored.toUCollator(), contractions.toUSet(), expansions.toUSet(), true, &status);
  if (U_FAILURE(status)) return false;
  if (expansions.containsSome(0, mirevane::kAsciiCharacters - 1)) return false;
  for (icu::UnicodeSetIterator it(contractions); it.next();) {
    const icu::UnicodeString& text = it.getString();
    bool ascii = true;
    for (int32_t i = 0; i < text.length(); ++i) ascii = ascii && text.charAt(i) < mirevane::kAsciiCharacters;
    if (ascii) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mirevane-collation-binary OUTPUT\n");
    return 2;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::RuleBasedCollator tailored(icu::UnicodeString(mirevane::kIgnoredPunctuationRules), status);
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "mirevane-collation-binary: the rules do not build: %s\n", u_errorName(status));
    return 1;
  }
  const int32_t size = tailored.cloneBinary(nullptr, 0, status);
  if (status == U_BUFFER_OVERFLOW_ERROR) status = U_ZERO_ERROR;
  std::vector<uint8_t> binary(static_cast<std::size_t>(size));
  tailored.cloneBinary(binary.data(), size, status);
  if (U_FAILURE(status) || size <= 0) {
    std::fprintf(stderr, "mirevane-collation-binary: no binary form: %s\n", u_errorName(status));
    return 1;
  }

  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << "// Made by mirevane-collation-binary at build time; do not edit.\n"
         "#include \"core/collation_tailoring.h\"\n\n"
         "namespace mirevane {\n\n"
         // The binary form is read in place: ICU reads it as 32-bit words.
         "alignas(16) const std::uint8_t kTailoredCollationBinary[] = {";
  for (int32_t i = 0; i < size; ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(binary[static_cast<std::size_t>(i)]) << ',';
  }
  out << "\n};\nconst std::int32_t kTailoredCollationBinarySize = " << size << ";\n";
  UVersionInfo version;
  tailored.getVersion(version);
  out << "const std::uint8_t kTailoredCollationVersion[kCollationVersionBytes] = {";
  for (int i = 0; i < U_MAX_VERSION_LENGTH; ++i) out << (i == 0 ? "" : ", ") << static_cast<unsigned>(version[i]);
  out << "};\nconst bool kTailoredCollationMapsAsciiAlone = " << (MapsAsciiAlone(tailored) ? "true" : "false")
      << ";\n\n}  // namespace mirevane\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "mirevane-collation-binary: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
