// Armour cases as data: input, expected output, and why the case matters. Bytes in hexadecimal; the
// helper T() spells ASCII text.
#include <gtest/gtest.h>

#include "armour/ReferenceArmour.h"
#include "tests/support/Hex.h"

namespace vantrel {
namespace {

using test::FromHex;
using test::ToHex;

// One row of a table test: `why` is streamed after a failed expectation, so the output names the
// rule the row stands for.
struct Case {
    std::string input;
    std::string expected;
    const char* why;
};

// Returns its argument as a std::string, so ASCII parts can be joined with `+` to hex parts from H
// in one expected value.
std::string T(const char* ascii) { return ascii; }
// Hex digits separated by spaces, as in "EB AD", become the raw bytes; this is how bytes of 0x80
// and more and zero bytes enter a case.
std::string H(const char* hex) { return FromHex(hex); }

// Adapts a std::string to the pointer-and-length form Base64Encode takes; the cast only
// reinterprets the string's own bytes.
std::string Encode(const std::string& bytes) {
    return Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Rows run from no input through one pad, two pads and no pad, with the symbol rows showing that
// '+', '/' and '=' never appear as plain ASCII in the output.
TEST(Base64Encode, Cases) {
    const Case cases[] = {
        {"", "", "no bytes, no text"},
        {T("abc"), T("YWJj"), "a full group of three needs no symbol"},
        {H("FB FF"), H("EB AD EB AE 38 EB B0"), "'+', '/' and '=' all become symbols"},
        {H("00"), T("AA") + H("EB B0 EB B0"), "zero bytes are encoded like any other; two pads"},
        {T("ab"), T("YWI") + H("EB B0"), "one pad after two bytes"},
        {H("FB EF BE"), H("EB AD EB AD EB AD EB AD"), "every character a '+'"},
    };
    // Both sides go through ToHex so that a mismatch prints high and zero bytes legibly instead of
    // as raw characters.
    for (const auto& c : cases) EXPECT_EQ(ToHex(Encode(c.input)), ToHex(c.expected)) << c.why;
}

// Inputs that are not a multiple of eight bytes, here 7 and 9, give an empty text rather than a
// partial one; lengths 8, 16 and 24 show one pad, two pads and none.
TEST(CipherToText, Cases) {
    const Case cases[] = {
        {H("FB FF BF FB FF BF FB FF"), H("EB AD EB AE EB AD EB AE EB AD EB AE EB AD EB AE EB AD EB AE 38 EB B0"),
         "ten symbols then 8= : 23 bytes"},
        {std::string(8, '\0'), T("AAAAAAAAAAA") + H("EB B0"), "eight zero bytes: one pad"},
        {std::string(16, 'x'), T("eHh4eHh4eHh4eHh4eHh4eA") + H("EB B0 EB B0"), "sixteen bytes: two pads"},
        {std::string(24, 'x'), T("eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4"), "twenty-four bytes: no pad"},
        {std::string(7, 'x'), "", "not a whole number of blocks"},
        {std::string(9, 'x'), "", "not a whole number of blocks"},
        {"", "", "nothing to armour"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHex(CipherToText(c.input)), ToHex(c.expected)) << c.why;
}

// Reading stops at the first byte outside the alphabet, the symbols and the pairs; high bytes are
// taken two at a time, and leftover characters give bytes as shown: one pending character gives
// none, two give one byte, three give two.
TEST(Base64Decode, Cases) {
    const Case cases[] = {
        {"", "", "no text"},
        {H("EB AD EB AE 38 EB B0"), H("FB FF"), "symbols are turned back"},
        {T("+/8="), H("FB FF"), "plain '+', '/' and '=' are accepted as well"},
        {H("EB AD") + T("/8") + H("EB B0"), H("FB FF"), "symbols and plain characters mix"},
        {H("EB AD EB AE 38 EB B0 0D 0A"), H("FB FF"), "a line break ends reading"},
        {T("QQ==QUJD"), T("A"), "the first '=' ends reading for good"},
        {T("QUJD QUJD"), T("ABC"), "a space ends reading"},
        {T("QUJD") + std::string(1, '\0') + T("QUJD"), T("ABC"), "a zero byte ends reading"},
        {T("QUJD.QUJD"), T("ABC"), "punctuation other than '+' and '/' ends reading"},
        {T("QU") + H("C4 E3") + T("JD"), T("ABC"), "a pair that is no symbol is removed and its sides join"},
        {T("QUJD") + H("EB B1") + T("QUJD"), T("ABCABC"), "a near-symbol is no symbol"},
        {H("C4") + T("QUJD"), H("50 90"), "a high byte consumes the ASCII byte after it"},
        {T("QUJD") + H("C4"), T("ABC"), "a lone high byte at the end is dropped"},
        {T("QUJ") + H("EB"), T("AB"), "a symbol cut short at the end is dropped"},
        {H("C4 EB AD 41"), "", "a stray high byte shifts the pairing: nothing is left"},
        {T("QUJDR"), T("ABC"), "one pending character gives no byte"},
        {T("QUJDRA"), T("ABCD"), "two pending characters give one byte"},
        {T("QUJDREU"), T("ABCDE"), "three pending characters give two bytes"},
        {T("QR"), T("A"), "the unused low bits of the last character are not checked"},
        {T("Q"), "", "fewer than two characters give nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHex(Base64Decode(c.input)), ToHex(c.expected)) << c.why;
}

// One empty text and one ending with three pending characters stand for the Base64Decode table
// above.
TEST(TextToCipher, DecodesLikeBase64DecodeAndGivesNothingForNothing) {
    EXPECT_EQ(TextToCipher(""), "");
    EXPECT_EQ(TextToCipher(T("QUJDREU")), T("ABCDE"));
}

// Any byte of 0x80 or more is taken together with the byte after it, so a pair that is no symbol
// disappears whole; a high byte in the last place is paired with 0x00 and dropped.
TEST(RestoreSymbols, Cases) {
    const Case cases[] = {
        {H("EB AD EB AE EB B0"), T("+/="), "each symbol becomes its character"},
        {T("+/=A"), T("+/=A"), "ASCII, plain Base64 characters included, is copied"},
        {H("41 80 41 FF FF 42"), T("AB"), "a high byte takes the next byte with it"},
        {T("A") + H("EB"), T("A"), "the last high byte pairs with 0x00 and matches nothing"},
        {H("EB AD EB"), T("+"), "a symbol, then a lone high byte"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHex(RestoreSymbols(c.input)), ToHex(c.expected)) << c.why;
}

// Only '+', '/' and '=' are rewritten; the second check shows that '-', '_' and space pass through
// unchanged.
TEST(ReplaceSymbols, WritesOnlyTheThreeCharactersAsSymbols) {
    EXPECT_EQ(ToHex(ReplaceSymbols(T("a+b/c=d"))),
              ToHex(T("a") + H("EB AD") + T("b") + H("EB AE") + T("c") + H("EB B0") + T("d")));
    EXPECT_EQ(ReplaceSymbols(T("-_ ")), T("-_ "));
}

// All 128 values below 0x80 are tried, and `<< c` names the failing code; bytes of 0x80 and more
// are not checked here.
TEST(IsBase64, AcceptsExactlyTheAlphabetBelow0x80) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int c = 0; c < 0x80; ++c)
        EXPECT_EQ(IsBase64(static_cast<unsigned char>(c)), alphabet.find(static_cast<char>(c)) != std::string::npos)
            << c;
}

}  // namespace
}  // namespace vantrel
