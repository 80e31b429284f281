// Names of games written in the code pages the viewer tells apart, as the
// game stores them, with the Unicode text each stands for.
#pragma once

#include <string>
#include <vector>

namespace mirevane::test {

// 中国 北京 上海 广州 南京 西安 杭州 宫殿 兵营 粮仓 神庙 战士 开拓者 青铜器 毛泽东
inline const std::vector<std::string> kGbkNames = {
    "\xD6\xD0\xB9\xFA",         "\xB1\xB1\xBE\xA9",         "\xC9\xCF\xBA\xA3",        "\xB9\xE3\xD6\xDD",
    "\xC4\xCF\xBE\xA9",         "\xCE\xF7\xB0\xB2",         "\xBA\xBC\xD6\xDD",        "\xB9\xAC\xB5\xEE",
    "\xB1\xF8\xD3\xAA",         "\xC1\xB8\xB2\xD6",         "\xC9\xF1\xC3\xED",        "\xD5\xBD\xCA\xBF",
    "\xBF\xAA\xCD\xD8\xD5\xDF", "\xC7\xE0\xCD\xAD\xC6\xF7", "\xC3\xAB\xD4\xF3\xB6\xAB"};
// 中國 臺北 高雄 臺中 宮殿 兵營 穀倉 神廟 戰士 開拓者 青銅器 孫中山
inline const std::vector<std::string> kBig5Names = {"\xA4\xA4\xB0\xEA",
                                                    "\xBBO\xA5_",
                                                    "\xB0\xAA\xB6\xAF",
                                                    "\xBBO\xA4\xA4",
                                                    "\xAE"
                                                    "c\xB7\xB5",
                                                    "\xA7L\xC0\xE7",
                                                    "\xBD\x5C\xAD\xDC",
                                                    "\xAF\xAB\xBCq",
                                                    "\xBE\xD4\xA4h",
                                                    "\xB6}\xA9\xDD\xAA\xCC",
                                                    "\xAB"
                                                    "C\xBB\xC9\xBE\xB9",
                                                    "\xAE]\xA4\xA4\xA4s"};
// 日本 東京 大阪 京都 名古屋 宮殿 兵舎 穀物庫 神殿 戦士 開拓者 青銅器 とうきょう サムライ
inline const std::vector<std::string> kShiftJisNames = {"\x93\xFA\x96{",
                                                        "\x93\x8C\x8B\x9E",
                                                        "\x91\xE5\x8D\xE3",
                                                        "\x8B\x9E\x93s",
                                                        "\x96\xBC\x8C\xC3\x89\xAE",
                                                        "\x8B{\x93"
                                                        "a",
                                                        "\x95\xBA\x8E\xC9",
                                                        "\x8D\x92\x95\xA8\x8C\xC9",
                                                        "\x90_\x93"
                                                        "a",
                                                        "\x90\xED\x8Em",
                                                        "\x8AJ\x91\xF1\x8E\xD2",
                                                        "\x90\xC2\x93\xBA\x8A\xED",
                                                        "\x82\xC6\x82\xA4\x82\xAB\x82\xE5\x82\xA4",
                                                        "\x83T\x83\x80\x83\x89\x83"
                                                        "C"};
// Россия Москва Санкт-Петербург Новгород Казань Дворец Казармы Амбар Храм Воины Поселенцы Бронза Екатерина
inline const std::vector<std::string> kWindows1251Names = {"\xD0\xEE\xF1\xF1\xE8\xFF",
                                                           "\xCC\xEE\xF1\xEA\xE2\xE0",
                                                           "\xD1\xE0\xED\xEA\xF2-\xCF\xE5\xF2\xE5\xF0\xE1\xF3\xF0\xE3",
                                                           "\xCD\xEE\xE2\xE3\xEE\xF0\xEE\xE4",
                                                           "\xCA\xE0\xE7\xE0\xED\xFC",
                                                           "\xC4\xE2\xEE\xF0\xE5\xF6",
                                                           "\xCA\xE0\xE7\xE0\xF0\xEC\xFB",
                                                           "\xC0\xEC\xE1\xE0\xF0",
                                                           "\xD5\xF0\xE0\xEC",
                                                           "\xC2\xEE\xE8\xED\xFB",
                                                           "\xCF\xEE\xF1\xE5\xEB\xE5\xED\xF6\xFB",
                                                           "\xC1\xF0\xEE\xED\xE7\xE0",
                                                           "\xC5\xEA\xE0\xF2\xE5\xF0\xE8\xED\xE0"};
// Köln München Düsseldorf Orléans Besançon Zürich Genève São Paulo Málaga Córdoba Göteborg Århus Tromsø Reykjavík
// Ærøskøbing
inline const std::vector<std::string> kWindows1252Names = {"K\xF6ln",
                                                           "M\xFCnchen",
                                                           "D\xFCsseldorf",
                                                           "Orl\xE9"
                                                           "ans",
                                                           "Besan\xE7on",
                                                           "Z\xFCrich",
                                                           "Gen\xE8ve",
                                                           "S\xE3o Paulo",
                                                           "M\xE1laga",
                                                           "C\xF3rdoba",
                                                           "G\xF6teborg",
                                                           "\xC5rhus",
                                                           "Troms\xF8",
                                                           "Reykjav\xEDk",
                                                           "\xC6r\xF8sk\xF8"
                                                           "bing"};

}  // namespace mirevane::test
