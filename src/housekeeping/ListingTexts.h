// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/Translation.h"

namespace tarvex {

// What the status line says after a listing of one kind of file: `none` when nothing was
// found, `counted` with the count for %1 otherwise. In English, shown in the user's language.
struct ListingText {
    const char* none;
    const char* counted;
};

// The four folder buttons' listings.
inline constexpr ListingText kUndecodedListing = {
    TrMark("No 7plus Files in 7decode dir."),
    TrMark("We have %1 Undecoded 7plus Files in 7decode dir.")};
inline constexpr ListingText kArchiveListing = {
    TrMark("No Rebuilt Archives in 7decode dir."),
    TrMark("We have %1 Rebuilt Archives in 7decode dir.")};
inline constexpr ListingText kInfoListing = {
    TrMark("No Info Files in 7decode dir."),
    TrMark("We have %1 Info of 7plus Files in 7decode dir.")};
inline constexpr ListingText kDecodedListing = {
    TrMark("No 7plus files found Old7plus dir."),
    TrMark("We have %1 Decoded 7plus Files in 7plusOld dir.")};
// After a double-click in the 7plusold listing, the same count in other words.
inline constexpr const char* kDecodedLeft =
    TrMark("We have %1 Decoded 7plus Files in Old7plus dir.");

inline constexpr const char* kEveryCountedListing[] = {
    kUndecodedListing.counted, kArchiveListing.counted, kInfoListing.counted,
    kDecodedListing.counted, kDecodedLeft};
inline constexpr const char* kEveryEmptyListing[] = {kUndecodedListing.none, kArchiveListing.none,
                                                     kInfoListing.none, kDecodedListing.none};

// `counted` with `count`, in the user's language.
inline std::string CountedListing(const char* counted, int count) {
    return Fill(Tr(counted), {std::to_string(count)});
}

}  // namespace tarvex
