// The comparison of the running version with the published one: which update pop-up, if any.
#pragma once

#include <string>
#include <string_view>

#include "state/JsonReader.h"

namespace starsail::services {

enum class VersionOffer {
    Same,   // the trimmed local text equals the published one: nothing to offer
    None,   // no offer (older, equal parts, too few parts, or parts that are not integers)
    Major,  // the published first part is higher
    Minor,  // the first parts are equal and the published second part is higher
};

// `local` is the app's version text, `remote` the published value as text.
VersionOffer CompareVersions(std::string_view local, std::string_view remote);

// The published value as text: a JSON string's text or a number's text as written. Throws
// std::runtime_error for any other body (null, an object, malformed JSON).
std::string PublishedVersionText(std::string_view body);

}  // namespace starsail::services
