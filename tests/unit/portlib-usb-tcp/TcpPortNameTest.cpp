/*
 * Tests ParseTcpPortName, which splits a name at its first colon or comma into Host and Service,
 * dropping anything after a further separator. The field after the separator must be non-empty and
 * lie in 1 to 65535, with leading zeros allowed.
 */
#include "TcpPortName.h"

#include <gtest/gtest.h>

namespace {

TEST(TcpPortNameTest, HostAndPortSeparatedByColonOrComma) {
  struct Case {
    const wchar_t* name;
    const wchar_t* host;
    const wchar_t* service;
  } cases[] = {
      {L"192.168.1.50:9100", L"192.168.1.50", L"9100"},
      {L"192.168.1.50,9100", L"192.168.1.50", L"9100"},
      {L"printer.shop.lan:raw", L"printer.shop.lan", L"raw"},
      {L"10.0.0.1:9100,extra:more", L"10.0.0.1", L"9100"},
      {L"10.0.0.1,9100:extra", L"10.0.0.1", L"9100"},
      {L"10.0.0.1:1", L"10.0.0.1", L"1"},
      {L"10.0.0.1:65535", L"10.0.0.1", L"65535"},
      {L"10.0.0.1:009100", L"10.0.0.1", L"009100"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseTcpPortName(c.name);
    ASSERT_TRUE(parsed) << c.name;
    EXPECT_EQ(parsed->Host, c.host) << c.name;
    EXPECT_EQ(parsed->Service, c.service) << c.name;
  }
}

TEST(TcpPortNameTest, MissingOrEmptyPortFieldIsRefused) {
  // "::9100" fails because the field after the first separator is empty; "." has no separator at
  // all.
  for (const wchar_t* name : {L"192.168.1.50", L"192.168.1.50:", L"192.168.1.50,", L"192.168.1.50::9100", L"."})
    EXPECT_FALSE(ParseTcpPortName(name)) << name;
}

TEST(TcpPortNameTest, PortNumberOutsideOneTo65535IsRefused) {
  // 74636 would be 9100 if reduced modulo 65536, and the twenty-digit value overflows any integer;
  // both must be refused.
  for (const wchar_t* name : {L"127.0.0.1:0", L"127.0.0.1:000", L"127.0.0.1:65536", L"127.0.0.1:74636",
                              L"127.0.0.1:99999999999999999999"})
    EXPECT_FALSE(ParseTcpPortName(name)) << name;
}

}  // namespace
