/*
 * Checks the rules that sort port names into classes, and how SystemPortList orders, cuts and
 * clears its entries.
 */
#include <gtest/gtest.h>

#include "install/SystemPort.h"

// Matching ignores case, and "USBCOM" shows the serial/parallel rule is tried before the USB one.
// A dotted name is network, and the empty name falls to Other.
TEST(ClassifyPort, FirstMatchingRuleWins) {
  struct Case { const wchar_t* name; PortClass cls; };
  const Case cases[] = {
      {L"COM1:", PortClassSerialParallel}, {L"LPT1:", PortClassSerialParallel},
      {L"USB001", PortClassUsb},           {L"192.0.2.10", PortClassNetwork},
      {L"FILE:", PortClassOther},          {L"PORTPROMPT:", PortClassOther},
      {L"USBCOM", PortClassSerialParallel}, {L"com3", PortClassSerialParallel},
      {L"usb002", PortClassUsb},           {L"printserver", PortClassOther},
      {L"IP_10.0.0.5", PortClassNetwork},  {L"", PortClassOther},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyPort(c.name), c.cls) << std::wstring(c.name).size();
}

TEST(SystemPortList, KeepsOrderAndCutsLongNames) {
  SystemPortList list;
  list.Append(L"COM1:", L"Local Port");
  list.Append(std::wstring(300, L'U') + L"USB", std::wstring(270, L'm'));
  list.Append(L"10.0.0.1", L"Standard TCP/IP Port");
  const SystemPort* p = list.Head();
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->Name, L"COM1:");
  EXPECT_EQ(p->Class, PortClassSerialParallel);
  p = p->Next;
  // The cut keeps the first 259 characters and drops the trailing "USB", yet the class still says
  // USB.
  EXPECT_EQ(std::wstring(p->Name), std::wstring(259, L'U'));
  EXPECT_EQ(std::wstring(p->Monitor), std::wstring(259, L'm'));
  // Classified by its full name, before the cut.
  EXPECT_EQ(p->Class, PortClassUsb);
  p = p->Next;
  EXPECT_EQ(p->Class, PortClassNetwork);
  EXPECT_EQ(p->Next, nullptr);
  list.Clear();
  EXPECT_EQ(list.Head(), nullptr);
}
