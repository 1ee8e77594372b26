/*
 * Unit tests for the wizard's helpers: naming and listing printer models in catalogue groups,
 * filtering the system port list by class, formatting a packed address, and splitting the
 * detected-printer list. Groups are built in memory from a chain of models rather than read from a
 * catalogue file, so each test controls exact names, blanks and order. The tests check helper
 * results only and touch no window and no shared context.
 */
#include <gtest/gtest.h>

#include <cwchar>

#include "wizard/DetectedPrinters.h"
#include "wizard/PortFilter.h"
#include "wizard/PrinterList.h"

namespace {

// Returns a PrinterModel through its ModelEntry base so it can be linked into a group's chain;
// only the name is set.
ModelEntry* Model(const wchar_t* name) {
  auto* model = new PrinterModel;
  model->Name = name;
  return model;
}

// A group whose models carry these names, in order.
std::unique_ptr<PrintObject> Group(const std::wstring& desc, std::initializer_list<const wchar_t*> names) {
  auto group = std::make_unique<PrintObject>();
  group->Desc = desc;
  // link always points at the slot the next model goes into, starting at the group's head pointer,
  // so the chain keeps the order of the names in a single pass.
  ModelEntry** link = &group->Models;
  for (const wchar_t* name : names) {
    *link = Model(name);
    // After each append, move to the new model's Next so the following name lands behind it.
    link = &(*link)->Next;
  }
  // Runs only after the chain is complete, so it sees every model, blank names included.
  IndexModels(*group);
  return group;
}

// Copies the names out of the model pointers so a whole list can be compared with one EXPECT_EQ
// and printed on failure.
std::vector<std::wstring> Names(const std::vector<const ModelEntry*>& models) {
  std::vector<std::wstring> names;
  for (const ModelEntry* m : models) names.emplace_back(m->Name);
  return names;
}

}  // namespace

// Each Desc is split at commas: the first piece is the English name and the second the Chinese
// one, and later pieces are ignored. A Desc with no comma gives the whole text in both languages,
// and an empty piece stays empty.
TEST(PrinterList, TypeTextFollowsTheInterfaceLanguage) {
  struct Case { std::wstring desc; std::wstring english; std::wstring chinese; };
  const Case cases[] = {
      {L"Receipt printer,票据打印机", L"Receipt printer", L"票据打印机"},
      {L"A,B,C", L"A", L"B"},
      {L"Plain", L"Plain", L"Plain"},  // no Chinese piece: the whole text rather than nothing
      {L",中文", L"", L"中文"},
      {L"English,", L"English", L""},
  };
  for (const Case& c : cases) {
    const auto group = Group(c.desc, {});
    EXPECT_EQ(TypeListText(*group, false), c.english);
    EXPECT_EQ(TypeListText(*group, true), c.chinese);
  }
}

// Of five entries, three have blank names, so only T58 and T80 are listed. The ModelAt check shows
// that a list position maps back through the listed models and is not a chain index. A null group
// lists nothing.
TEST(PrinterList, ListsOnlyNamedModelsInOrder) {
  const auto group = Group(L"R,r", {L"", L"T58", L"", L"T80", L""});
  const auto listed = ListedModels(group.get());
  EXPECT_EQ(Names(listed), (std::vector<std::wstring>{L"T58", L"T80"}));
  // List position 1 is the fourth entry of the group, not the second.
  EXPECT_EQ(listed[1], ModelAt(group.get(), 3));
  EXPECT_TRUE(ListedModels(nullptr).empty());
}

// T58 sits in groups 0 and 2, and the result is 2, the later one. Matching is case-sensitive, and
// a name in no group gives -1.
TEST(PrinterList, LastGroupHoldingTheNameWins) {
  PrintObjectArray groups;
  groups.push_back(Group(L"R,r", {L"T58", L"T80"}));
  groups.push_back(Group(L"L,l", {L"L58"}));
  groups.push_back(Group(L"D,d", {L"M24", L"T58"}));
  EXPECT_EQ(LastGroupWithModel(groups, L"T58"), 2);
  EXPECT_EQ(LastGroupWithModel(groups, L"L58"), 1);
  EXPECT_EQ(LastGroupWithModel(groups, L"t58"), -1);  // exact comparison
  EXPECT_EQ(LastGroupWithModel(groups, L"X"), -1);
}

// Each of the six ports falls in exactly one class: COM and LPT in serial/parallel, the USB names
// in USB, the dotted address in network and FILE: in other. PortClassAll keeps list order, and
// class 7 matches nothing.
TEST(PortFilter, ClassesAndTheWholeList) {
  SystemPortList ports;
  for (const wchar_t* name : {L"USB002", L"COM1:", L"10.0.0.9", L"USB001", L"FILE:", L"LPT1:"}) ports.Append(name, L"m");
  struct Case { int portClass; std::vector<std::wstring> names; };
  const Case cases[] = {
      {PortClassAll, {L"USB002", L"COM1:", L"10.0.0.9", L"USB001", L"FILE:", L"LPT1:"}},
      {PortClassSerialParallel, {L"COM1:", L"LPT1:"}},
      {PortClassUsb, {L"USB002", L"USB001"}},
      {PortClassNetwork, {L"10.0.0.9"}},
      {PortClassOther, {L"FILE:"}},
      {7, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PortNamesOfClass(ports.Head(), c.portClass), c.names) << c.portClass;
  EXPECT_TRUE(PortNamesOfClass(nullptr, PortClassAll).empty());
}

// Membership is an exact, case-sensitive compare of the whole name, so a prefix of a listed
// address does not match.
TEST(PortFilter, KnownPortNameIsExact) {
  SystemPortList ports;
  ports.Append(L"192.168.1.100", L"Standard TCP/IP Port");
  ports.Append(L"USB001", L"USB Monitor");
  EXPECT_TRUE(IsKnownPortName(ports.Head(), L"192.168.1.100"));
  EXPECT_FALSE(IsKnownPortName(ports.Head(), L"192.168.1.10"));
  EXPECT_FALSE(IsKnownPortName(ports.Head(), L"usb001"));
  EXPECT_FALSE(IsKnownPortName(nullptr, L"USB001"));
}

// The packed form puts the first octet in the top byte: 0x0A000109 reads as 10, 0, 1, 9.
TEST(PortFilter, DottedAddressOfThePackedForm) {
  EXPECT_EQ(DottedAddress(kDefaultPortAddress), L"192.168.1.100");
  EXPECT_EQ(DottedAddress(0), L"0.0.0.0");
  EXPECT_EQ(DottedAddress(0xFFFFFFFFu), L"255.255.255.255");
  EXPECT_EQ(DottedAddress(0x0A000109u), L"10.0.1.9");
}

// Only entries closed by ';' count, and commas inside an entry are kept. In the last case the port
// prefix is not checked, so B is its own entry.
TEST(DetectedPrinters, EntriesWithoutTheirSeparator) {
  struct Case { std::wstring list; std::vector<std::wstring> entries; };
  const Case cases[] = {
      {L"USB002,T80;USB001,T58;", {L"USB002,T80", L"USB001,T58"}},
      {L"", {}},
      {L"USB001,T58", {}},  // an entry without its ';' is not complete
      {L"USB001,A;B;", {L"USB001,A", L"B"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectedEntries(c.list), c.entries);
}

// The number is the decimal run after the first three characters, ending at the comma. Text with
// no digits gives 0, and a run too large for int is held at 2147483647.
TEST(DetectedPrinters, TestPortNumberFromThePortName) {
  struct Case { std::wstring entry; int number; };
  const Case cases[] = {
      {L"USB001,Tessaly T58", 1},   {L"USB012,T80", 12},   {L"USB1000,T80", 1000},
      {L"USB003,Label, 60 mm", 3},  // a comma in the description does not matter
      {L"USB", 0},                  {L"", 0},             {L"US", 0},
      {L"USB99999999999,X", 2147483647},
  };
  // All cases are ASCII, so narrowing each wchar_t to char for the failure message loses nothing.
  for (const Case& c : cases) EXPECT_EQ(TestPortNumber(c.entry), c.number) << std::string(c.entry.begin(), c.entry.end());
}
