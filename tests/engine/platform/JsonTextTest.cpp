// Strings written for a JSON reader read back as written, and the quick record check never
// calls a text an object that a full parser refuses.
#include "engine/platform/JsonText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

TEST(JsonTextTest, StringsReadBackAsWritten) {
  const std::string cases[] = {"", "plain", "quote \" and \\ back", "\n\r\t\b\f", std::string("\x01\x1f\0", 3),
                               "\xC3\xBC \xE2\x82\xAC \xF0\x9F\x8E\xAE", "/slash"};
  for (const std::string& text : cases) {
    std::string json;
    JsonText::AppendString(json, text);
    const nlohmann::json read = nlohmann::json::parse(json, nullptr, false);
    ASSERT_TRUE(read.is_string()) << json;
    EXPECT_EQ(read.get<std::string>(), text);
  }
}

TEST(JsonTextTest, BytesThatAreNotUtf8BecomeTheReplacementCharacter) {
  for (const std::string& text : {std::string("a\xFFz"), std::string("a\xC3"), std::string("\xED\xA0\x80"),
                                  std::string("\xC0\xAF")}) {
    std::string json;
    JsonText::AppendString(json, text);
    const nlohmann::json read = nlohmann::json::parse(json, nullptr, false);
    ASSERT_TRUE(read.is_string()) << text;
    EXPECT_NE(read.get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);
  }
}

TEST(JsonTextTest, PlainObjectCheckAgreesWithAParserWheneverItIsSure) {
  struct Case {
    const char* text;
    bool plain;
  };
  const Case cases[] = {
      {R"({"IncomeRate":12.5,"IsShown":false,"Level":3})", true},
      {" {\n\t\"a\" : -0.5e-3 , \"b\":null,\"c\":\"text\"}\r\n", true},
      {"{}", true},
      {R"({"Big":3.4028235e+38,"Small":1E-300})", true},
      {R"({"a":1})x", false},
      {R"({"a":1,})", false},
      {R"({"a":01})", false},
      {R"({"a":1.})", false},
      {R"({"a":.5})", false},
      {R"({"a":1e400})", false},  // a parser refuses the overflow
      {R"({"a":tru})", false},
      {R"({"a":1)", false},
      {R"({"a" 1})", false},
      {R"([1,2])", false},
      {R"("text")", false},
      {"", false},
      {R"({"a":{"b":1}})", false},     // valid, but nested: left to the parser
      {R"({"a\n":1})", false},         // valid, but escaped: left to the parser
      {"{\"\xC3\xBC\":1}", false},     // valid, but not ASCII: left to the parser
      {"{\"a\":\"\x01\"}", false},     // a raw control character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonText::IsPlainObject(c.text), c.plain);
    if (c.plain) {
      EXPECT_TRUE(nlohmann::json::parse(c.text, nullptr, false).is_object());
    }
  }
}

}  // namespace
}  // namespace engine
