// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bonuses a destroyed brick may offer. The racket then shows the offer's word; a right
// click takes it. Everything about an offer starts from this table: the bonus roll draws among
// its rows (one chance in a hundred each), the level-choice screen's picture store holds each
// row's three pictures, the picture generators draw "offer_<word>_<size>.xpm" for each word, and
// the play screen's effect of each offer is a switch over `Offer` that the compiler checks for
// completeness.
#include <array>
#include <cctype>
#include <cstddef>
#include <string>

namespace breaker {

// The value is the offer's number in the roll (the play screen's `bon`); None: no offer stands.
enum class Offer { None = 0, Tiny, Big, Large, Medium, Small, Fast, Slow, Death, Fire };

struct OfferKind {
    Offer offer;
    const char* word;             // what the racket shows, and the pictures' name
    std::array<int, 3> pictures;  // the store's picture boxes, by racket size: normal, large, small
};

// In the order of the roll: row k - 1 is offer number k.
inline constexpr std::array<OfferKind, 9> kOffers = {{
    {Offer::Tiny, "Tiny", {3, 11, 12}},
    {Offer::Big, "Big", {6, 10, 13}},
    {Offer::Large, "Large", {8, 9, 14}},
    {Offer::Medium, "Medium", {15, 16, 17}},
    {Offer::Small, "Small", {19, 20, 21}},
    {Offer::Fast, "Fast", {23, 22, 24}},
    {Offer::Slow, "Slow", {26, 25, 27}},
    {Offer::Death, "Death", {28, 29, 30}},
    {Offer::Fire, "Fire", {31, 32, 33}},
}};

constexpr int kOfferCount = static_cast<int>(kOffers.size());

constexpr const OfferKind& offerKind(Offer offer) { return kOffers[static_cast<std::size_t>(offer) - 1]; }

// The name of an offer's picture for a racket size ("normal", "large", "small"):
// "offer_fast_large.xpm".
inline std::string offerPictureName(Offer offer, const std::string& size) {
    std::string word = offerKind(offer).word;
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "offer_" + word + "_" + size + ".xpm";
}

}  // namespace breaker
