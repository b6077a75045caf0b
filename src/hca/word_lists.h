// The words that decide whether a match is an entity. Lookups are exact; callers fold the case.
#pragma once

#include <algorithm>
#include <span>

#include "hca/text.h"

namespace HCA {

using WordList = std::span<const Text>;

inline bool IsListed(Text word, WordList list) {
  return std::ranges::find(list, word) != list.end();
}

inline constexpr Text TopLevelDomains[] = {
    u"ac",  u"ad",  u"ae", u"af", u"ag", u"ai", u"al",  u"am", u"an", u"ao", u"aq", u"ar",  u"as",
    u"at",  u"au",  u"aw", u"ax", u"az", u"ba", u"bb",  u"bd", u"be", u"bf", u"bg", u"bh",  u"bi",
    u"bj",  u"bl",  u"bm", u"bn", u"bo", u"bq", u"br",  u"bs", u"bt", u"bv", u"bw", u"by",  u"bz",
    u"ca",  u"cc",  u"cd", u"cf", u"cg", u"ch", u"ci",  u"ck", u"cl", u"cm", u"cn", u"co",  u"com",
    u"cr",  u"cu",  u"cv", u"cw", u"cx", u"cy", u"cz",  u"de", u"dj", u"dk", u"dm", u"do",  u"dz",
    u"ec",  u"edu", u"ee", u"eg", u"er", u"es", u"et",  u"eu", u"fi", u"fj", u"fk", u"fm",  u"fo",
    u"fr",  u"ga",  u"gb", u"gd", u"ge", u"gf", u"gg",  u"gh", u"gi", u"gl", u"gm", u"gn",  u"gov",
    u"gp",  u"gq",  u"gr", u"gs", u"gt", u"gu", u"gw",  u"gy", u"hk", u"hm", u"hn", u"hr",  u"ht",
    u"hu",  u"id",  u"ie", u"il", u"im", u"in", u"int", u"io", u"iq", u"ir", u"is", u"it",  u"je",
    u"jm",  u"jo",  u"jp", u"ke", u"kg", u"kh", u"ki",  u"km", u"kn", u"kp", u"kr", u"krd", u"kw",
    u"ky",  u"kz",  u"la", u"lb", u"lc", u"li", u"lk",  u"lr", u"ls", u"lt", u"lu", u"lv",  u"ly",
    u"ma",  u"mc",  u"md", u"me", u"mg", u"mh", u"mil", u"mk", u"ml", u"mm", u"mn", u"mo",  u"mp",
    u"mq",  u"mr",  u"ms", u"mt", u"mu", u"mv", u"mw",  u"mx", u"my", u"mz", u"na", u"nc",  u"ne",
    u"net", u"nf",  u"ng", u"ni", u"nl", u"no", u"np",  u"nr", u"nu", u"nz", u"om", u"org", u"pa",
    u"pe",  u"pf",  u"pg", u"ph", u"pk", u"pl", u"pm",  u"pn", u"pr", u"ps", u"pt", u"pw",  u"py",
    u"qa",  u"re",  u"ro", u"rs", u"ru", u"rw", u"sa",  u"sb", u"sc", u"sd", u"se", u"sg",  u"sh",
    u"si",  u"sj",  u"sk", u"sl", u"sm", u"sn", u"so",  u"sr", u"st", u"su", u"sv", u"sx",  u"sy",
    u"sz",  u"tc",  u"td", u"tf", u"tg", u"th", u"tj",  u"tk", u"tl", u"tm", u"tn", u"to",  u"tp",
    u"tr",  u"tt",  u"tv", u"tw", u"tz", u"ua", u"ug",  u"uk", u"us", u"uy", u"uz", u"va",  u"vc",
    u"ve",  u"vg",  u"vi", u"vn", u"vu", u"wf", u"ws",  u"ye", u"yt", u"za", u"zm", u"zw"};
static_assert(std::ranges::is_sorted(TopLevelDomains), "searched by bisection");

// Endings that are also common words, and so may begin the next sentence.
inline constexpr Text WordTopLevelDomains[] = {
    u"am", u"an", u"as", u"at", u"be", u"by", u"do", u"eu", u"id", u"im", u"in",
    u"is", u"it", u"me", u"mr", u"ms", u"my", u"no", u"so", u"to", u"uk", u"us"};

// Endings that may be an abbreviation, and those among them that take a period.
inline constexpr Text AbbreviationEndings[] = {u"mr", u"ms", u"st", u"so", u"no", u"by"};
inline constexpr Text PeriodAbbreviations[] = {u"mr", u"ms", u"st"};

// Words before an address that are not its first two letters.
inline constexpr Text LeadingStopWords[] = {u"as ", u"at ", u"by ", u"ex ", u"in ", u"is ",
                                            u"me ", u"my ", u"on ", u"or ", u"to "};

inline constexpr Text ForbiddenFormulaWords[] = {u"lol"};

// Make even a short number a phone number. The entries with "0438" and with a capital U+1ECC look
// like slips, but mending them would change which texts are corrected.
inline constexpr Text PhoneKeywords[] = {
    u"call",      u"dial",      u"type",     u"phone",    u"number",   u"numbers",    u"home",
    u"fax",       u"mobile",    u"mob",      u"direct",   u"taxi",     u"contact",    u"ring up",
    u"telephone", u"emergency", u"composer", u"appeler",  u"appel",    u"numéro",     u"travail",
    u"personnel", u"faxer",     u"digitare", u"chiamare", u"звонок",   u"звон0438ть", u"позвонить",
    u"номер",     u"набрать",   u"quay số",  u"gọi",      u"cuộc gỌi", u"gỌi số"};

// What may stand between a keyword and its number.
inline constexpr Text PhoneKeywordSeparators[] = {u"",   u" ",  u":",  u"-",   u" :",
                                                  u" -", u": ", u"- ", u" : ", u" - "};

// Make a year of the number before them.
inline constexpr Text EraSuffixes[] = {u"ad", u" ad", u"bc", u" bc"};

}  // namespace HCA
