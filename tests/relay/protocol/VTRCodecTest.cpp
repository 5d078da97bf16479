// The field codec's limits: the writer never passes its buffer, the reader refuses counts and lengths
// the packet cannot hold, and texts convert with U+FFFD for what is not valid.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "relay/protocol/VTRReader.h"
#include "relay/protocol/VTRTools.h"
#include "relay/protocol/VTRWriter.h"
#include "tests/support/RelayHex.h"

namespace {

using testsupport::RelayHex;

TEST(VTRReader, RefusesWhatThePacketCannotHold) {
  struct Case {
    const char* name;
    const char* hex;
    bool asString;  // else as bytes
  };
  const Case cases[] = {
      {"negative string count", "ff ff ff ff 41 00", true},
      {"string count 0x7fffffff", "ff ff ff 7f 41 00", true},
      {"string count one unit too many", "02 00 00 00 41 00", true},
      {"odd byte length for a string", "01 00 00 00 41", true},
      {"string count cut short", "01 00 00", true},
      {"negative bytes length", "ff ff ff ff 9a", false},
      {"bytes length past the end", "03 00 00 00 9a b8", false},
      {"bytes length 0x7fffffff", "ff ff ff 7f 9a b8", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = RelayHex(c.hex);
    relay::VTRReader r(bytes);
    if (c.asString) {
      EXPECT_EQ(r.ReadString(), std::nullopt);
    } else {
      EXPECT_TRUE(r.ReadBytes().empty());
    }
    EXPECT_TRUE(r.Failed());
    EXPECT_FALSE(r.FailureReason().empty());
    // The failure latches: later reads give defaults even where bytes remain.
    EXPECT_EQ(r.ReadByte(), 0);
  }
}

TEST(VTRReader, ReadsExactFits) {
  const auto bytes = RelayHex("02 00 00 00 9a b8 01 00 00 00 41 00 00 00 00 00 2a 00 00 00");
  relay::VTRReader r(bytes);
  const auto data = r.ReadBytes();
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[1], 0xb8);
  EXPECT_EQ(r.ReadString(), "A");
  EXPECT_EQ(r.ReadBytes().size(), 0u);  // a zero length is an empty block
  EXPECT_EQ(r.ReadInt(), 42);
  EXPECT_FALSE(r.Failed());
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(VTRWriter, LatchesOnOverflowAndNeverWritesPastTheSpan) {
  struct Case {
    const char* name;
    std::size_t room;
    void (*write)(relay::VTRWriter&);
    std::size_t expectedPosition;  // what was written before the first value that did not fit
  };
  const Case cases[] = {
      {"int in 3 bytes", 3, [](relay::VTRWriter& w) { w.WriteInt(1); }, 0},
      {"string one unit short", 5, [](relay::VTRWriter& w) { w.WriteString("ab"); }, 0},
      {"bytes one short", 5, [](relay::VTRWriter& w) {
         const std::uint8_t data[2] = {1, 2};
         w.WriteBytes(data);
       }, 0},
      {"byte after a fitting int", 4, [](relay::VTRWriter& w) {
         w.WriteInt(7);
         w.WriteByte(1);
         w.WriteByte(2);  // still refused after the failure
       }, 4},
      {"later small value after a failure", 6, [](relay::VTRWriter& w) {
         w.WriteString("abc");
         w.WriteByte(1);
       }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> backing(c.room + 8, 0xee);
    relay::VTRWriter w(std::span<std::uint8_t>(backing.data(), c.room));
    c.write(w);
    EXPECT_TRUE(w.Failed());
    EXPECT_EQ(w.Position(), c.expectedPosition);
    for (std::size_t i = c.room; i < backing.size(); ++i) EXPECT_EQ(backing[i], 0xee) << "byte " << i;
  }
}

TEST(VTRTools, ConvertsInvalidTextToReplacementCharacters) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"lone continuation", "a\x80" "b", u"a\uFFFDb"},
      {"cut sequence keeps the next character", "\xe3\x80" "A", u"\uFFFDA"},
      {"overlong", "\xc0\xaf", u"\uFFFD\uFFFD"},
      {"surrogate in UTF-8", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"valid astral", "\xf0\x9f\x98\x80", u"\U0001F600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(relay::VTRTools::Utf8ToUtf16(c.utf8), c.utf16);
  }
  // Unpaired surrogates from the wire become U+FFFD in UTF-8.
  EXPECT_EQ(relay::VTRTools::Utf16ToUtf8(u"\xD800" "x"), "\xef\xbf\xbdx");
  EXPECT_EQ(relay::VTRTools::Utf16ToUtf8(u"x\xDC00"), "x\xef\xbf\xbd");
}

TEST(VTRTools, WhiteSpaceIsTheUnicodeSet) {
  for (const char16_t unit : {u'\t', u'\n', u'\v', u'\f', u'\r', u' ', u'\u0085', u'\u00A0', u'\u1680',
                              u'\u2000', u'\u200A', u'\u2028', u'\u2029', u'\u202F', u'\u205F', u'\u3000'}) {
    EXPECT_TRUE(relay::VTRTools::IsWhiteSpace(unit)) << static_cast<int>(unit);
  }
  // Zero-width space and the byte order mark are not White_Space: such texts are sent.
  for (const char16_t unit : {u'\u200B', u'\uFEFF', u'\u180E', u'a', u'\0'}) {
    EXPECT_FALSE(relay::VTRTools::IsWhiteSpace(unit)) << static_cast<int>(unit);
  }
}

}  // namespace
