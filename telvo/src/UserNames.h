// Local user names as people read them: a name shows as what it is, and no name passes
// for another (ICU: character properties, NFKC case folding, confusable skeletons).
#pragma once

#include <string>

namespace telvo {

// Whether the name holds a character that shows nothing where it stands, or changes how
// the rest shows: control characters, format characters (zero-width space and joiners,
// the soft hyphen, the word joiner, direction marks ...), line and paragraph separators,
// and whatever else Unicode marks as default-ignorable (Hangul fillers, variation
// selectors ...). "ad\u200Bmin" reads "admin". Names of valid UTF-8 only.
bool hasHiddenCharacter(const std::string& name);

// Whether two names look alike to a reader: after NFKC normalisation and case folding
// they have the same confusable skeleton (Unicode's confusables, as ICU's spoof checker
// compares them with uspoof_areConfusable). "admin" is alike to "ADMIN", to the
// fullwidth "ａｄｍｉｎ" and to "admіn" with a Cyrillic і; names of one script that
// differ in their letters are not. Names of valid UTF-8 only.
bool namesLookAlike(const std::string& a, const std::string& b);

} // namespace telvo
