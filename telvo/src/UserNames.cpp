/*
 * Finds names that hide something from a reader and pairs of names that a reader would confuse.
 * namesLookAlike folds both names and compares the results, and asks ICU's spoof checker only if
 * they differ. hasHiddenCharacter works on its own, one code point at a time.
 */
#include "UserNames.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <memory>
#include <vector>

namespace telvo {

namespace {

// The name in UTF-16, NFKC-normalised and case-folded; empty on failure.
std::vector<UChar> folded(const std::string& name)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // A first call without a buffer only measures. ICU then reports U_BUFFER_OVERFLOW_ERROR, which
    // is expected here and not a failure.
    u_strFromUTF8(nullptr, 0, &length, name.data(), int32_t(name.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return {};
    std::vector<UChar> text(size_t(length) + 1);
    // ICU functions return at once when status already holds an error, so the overflow from
    // measuring must be cleared before the real call.
    status = U_ZERO_ERROR;
    u_strFromUTF8(text.data(), length + 1, nullptr, name.data(), int32_t(name.size()), &status);
    const UNormalizer2* foldCase = unorm2_getNFKCCasefoldInstance(&status);
    if (U_FAILURE(status))
        return {};
    const int32_t needed = unorm2_normalize(foldCase, text.data(), length, nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return {};
    std::vector<UChar> out(size_t(needed) + 1);
    status = U_ZERO_ERROR;
    unorm2_normalize(foldCase, text.data(), length, out.data(), needed + 1, &status);
    if (U_FAILURE(status))
        return {};
    // The extra unit was room for ICU's terminator; it is dropped so that comparisons and lengths
    // cover the name alone.
    out.resize(size_t(needed));
    return out;
}

struct CheckerClose
{
    void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// One checker for the process: ICU's checker may be used by many threads as long as
// its settings stay as they are.
const USpoofChecker* confusableChecker()
{
    // A local static is built once even if several threads arrive together. If ICU cannot make the
    // checker, the null stays for the life of the process.
    static const std::unique_ptr<USpoofChecker, CheckerClose> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* made = uspoof_open(&status);
        uspoof_setChecks(made, USPOOF_CONFUSABLE, &status);
        if (U_FAILURE(status)) {
            uspoof_close(made);
            made = nullptr;
        }
        return std::unique_ptr<USpoofChecker, CheckerClose>(made);
    }();
    return checker.get();
}

bool isHidden(UChar32 c)
{
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        // The category alone would miss some: the Hangul filler counts as a letter and variation
        // selectors count as marks, yet neither shows.
        return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    }
}

} // namespace

bool hasHiddenCharacter(const std::string& name)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    const int32_t length = int32_t(name.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        // U8_NEXT moves i past the character and sets c negative for malformed bytes, so a name
        // that is not valid UTF-8 is reported as hiding something.
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || isHidden(c))
            return true;
    }
    return false;
}

bool namesLookAlike(const std::string& a, const std::string& b)
{
    const std::vector<UChar> first = folded(a);
    const std::vector<UChar> second = folded(b);
    // "ADMIN" and "admin" both fold to "admin" and are settled here, without the checker. Two
    // empty names are alike as well.
    if (first == second)
        return true;
    const USpoofChecker* checker = confusableChecker();
    if (!checker || first.empty() || second.empty())
        return false;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t alike = uspoof_areConfusable(checker, first.data(), int32_t(first.size()),
                                               second.data(), int32_t(second.size()), &status);
    return U_SUCCESS(status) && alike != 0;
}

} // namespace telvo
