// USB detection and test print through the real port library and the fake USB
// printers: A (port 1) answers "TM80", B (port 2) answers a long text with
// list separators in it, C (port 3) is of the second device kind.
#include <gtest/gtest.h>

#include <string>

#include "FakePrinters.h"
#include "FakeUsbBus.h"
#include "TestEnvironment.h"
#include "app/InstallerContext.h"
#include "detect/DetectUsbPrinters.h"
#include "detect/PortLibrary.h"
#include "detect/UsbProbe.h"

namespace {

// Indexes into Printers(), in the order the fakes are declared.
enum Printer { A, B, C };

// Built once and shared by every test; A and B share one hardware id and C has another, matching
// the two device kinds.
const std::vector<fakes::FakeUsbPrinter>& Printers() {
  static const std::vector<fakes::FakeUsbPrinter> printers = {
      {L"VID_0483&PID_5720", L"DET0001", 1, REG_DWORD, "A"},
      {L"VID_0483&PID_5720", L"DET0002", 2, REG_DWORD, "B"},
      {L"VID_0FE6&PID_811E", L"DET0003", 3, REG_DWORD, "C"},
  };
  return printers;
}

// B's answer as the emulator sends it: 70 bytes, separators among them.
const std::string kLongReply = "__L112;x,y" + std::string(60, 'z');

struct Probe {
  int result;
  std::string list;
};

// The buffer is filled with '#' first, so a list the probe left unterminated would fail the check
// on its last byte instead of passing by chance.
Probe RunProbe() {
  char list[kDetectionListBytes];
  std::fill(std::begin(list), std::end(list), '#');
  const int result = ProbeUsbPrinters(list);
  EXPECT_EQ(list[kDetectionListBytes - 1], '\0');
  return {result, std::string(list)};
}

class UsbProbeTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The fakes are plugged in once for the suite; the directory is changed before
    // BuildInstallerContext so that it reads the package's catalogue into TheContext.
    ASSERT_TRUE(fakes::PlugIn(Printers()));
    // The catalogue of the package, for the model a detection selects.
    ASSERT_TRUE(SetCurrentDirectoryW(testenv::DistDir().c_str()));
    BuildInstallerContext(TheContext);
  }
  // Each test binds the port library first and releases it at the end.
  void SetUp() override { BindPortLibrary(); }
  void TearDown() override {
    ReleasePortLibrary();
    // Every printer is plugged back in and B is told to answer again, so an unplug or a silent B
    // does not carry over into the next test.
    for (const auto& printer : Printers()) fakes::Replug(printer);
    fakes::TellPrinter("B", "answer");
  }

  Selection selection;
};

TEST_F(UsbProbeTest, TwoAnsweringPrintersAreListedInOrder) {
  const Probe probe = RunProbe();
  EXPECT_EQ(probe.result, 2);
  // B's reply is cut at 64 bytes and its separators made safe.
  EXPECT_EQ(probe.list, "USB001,TM80;USB002,__L112_x_y" + std::string(54, 'z') + ";");

  MultiPortList several;
  // With two printers nothing is selected yet; both go into the list, described from their
  // replies.
  EXPECT_EQ(ApplyStartDetection(RunUsbDetection(), selection, several), 2);
  EXPECT_EQ(several.Text(), L"USB001,Thermal 80 mm;USB002,Label 112 mm;");
  SelectDetectedPrinter(selection, *several.Find(L"USB002,Label 112 mm"));
  EXPECT_EQ(selection.Port, L"USB002");
  ASSERT_NE(selection.Model, nullptr);
  EXPECT_EQ(selection.Model->Name, L"Tessaly L112");
}

TEST_F(UsbProbeTest, OneAnsweringPrinterSelectsItsModelAndPort) {
  ASSERT_TRUE(fakes::Unplug(Printers()[B]));
  const Probe probe = RunProbe();
  // The probe still returns 2 with one entry, so the count of printers comes from the list and not
  // from the result.
  EXPECT_EQ(probe.result, 2);
  EXPECT_EQ(probe.list, "USB001,TM80;");

  MultiPortList several;
  // A single printer is selected at once, and the list of printers to choose from stays empty.
  EXPECT_EQ(ApplyStartDetection(RunUsbDetection(), selection, several), 1);
  EXPECT_EQ(several.Count(), 0u);
  EXPECT_EQ(selection.Port, L"USB001");
  ASSERT_NE(selection.Model, nullptr);
  EXPECT_EQ(selection.Model->Name, L"Tessaly T80");
}

TEST_F(UsbProbeTest, SilentLastPrinterGivesOne) {
  ASSERT_TRUE(fakes::TellPrinter("B", "silent"));
  const Probe probe = RunProbe();
  // A still answers, but the silent last printer makes the probe return 1, and start-up detection
  // then selects nothing.
  EXPECT_EQ(probe.result, 1);
  MultiPortList several;
  EXPECT_EQ(ApplyStartDetection(RunUsbDetection(), selection, several), 0);
  EXPECT_EQ(several.Count(), 0u);
}

TEST_F(UsbProbeTest, SecondKindPrintersAreListedWithoutBeingAsked) {
  ASSERT_TRUE(fakes::Unplug(Printers()[A]));
  ASSERT_TRUE(fakes::Unplug(Printers()[B]));
  const std::string before = fakes::PrinterRecord("C");
  const Probe probe = RunProbe();
  EXPECT_EQ(probe.result, 2);
  EXPECT_EQ(probe.list, "USB003,EVN58C;");
  // C's record is unchanged: C is listed without anything being sent to it.
  EXPECT_EQ(fakes::PrinterRecord("C"), before);
}

TEST_F(UsbProbeTest, NoUsbPrinterGivesZero) {
  for (const auto& printer : Printers()) ASSERT_TRUE(fakes::Unplug(printer));
  const Probe probe = RunProbe();
  EXPECT_EQ(probe.result, 0);
  EXPECT_EQ(probe.list, "");
  MultiPortList several;
  // With no printer the start-up detection gives -1.
  EXPECT_EQ(ApplyStartDetection(RunUsbDetection(), selection, several), -1);
}

TEST_F(UsbProbeTest, TestPageReachesThePrinterOfItsPort) {
  PrintUsbTestPage(2);
  const std::string page = "+++++++++++++\nUSB002 Print Test\n+++++++++++\n\n\n\n\n";
  EXPECT_TRUE(fakes::WaitForReceived("B", page));
  EXPECT_EQ(fakes::PrinterRecord("A").find("Print Test"), std::string::npos);
  // Port 9 has no printer; the call must return without printing anything.
  PrintUsbTestPage(9);  // no such printer: nothing happens
}

TEST_F(UsbProbeTest, MissingLibraryDetectsNothingAndPrintsNothing) {
  ReleasePortLibrary();
  // A library that cannot be loaded leaves Present false; the probe then finds nothing and the
  // test page is not sent.
  BindPortLibrary(L"NoSuchPortLibrary.dll");
  EXPECT_FALSE(PortLibrary.Present);
  const std::string recordA = fakes::PrinterRecord("A");
  const Probe probe = RunProbe();
  EXPECT_EQ(probe.result, 0);
  EXPECT_EQ(probe.list, "");
  PrintUsbTestPage(1);
  // The pause gives any late write time to reach A before its record is compared.
  Sleep(300);
  EXPECT_EQ(fakes::PrinterRecord("A"), recordA);
}

}  // namespace

TEST(ProbeListOnDoubleByteCodePages, AReplyEndingInALeadByteLosesNoPrinter) {
  // 0x81 is a lead byte on the Chinese, Korean, Taiwanese and Japanese code
  // pages: converted raw, it swallows the ';' that ends its entry.
  const unsigned char lead[] = "TM80\x81";
  for (const unsigned codePage : {936u, 949u, 950u, 932u}) {
    SCOPED_TRACE(codePage);
    ASSERT_TRUE(IsDBCSLeadByteEx(codePage, 0x81));
    // The raw reply ends in a lead byte followed by ';', and the list then reads back with result
    // 0.
    ASSERT_EQ(ReadProbeList(2, "USB001,TM80\x81;", codePage).Result, 0) << "the raw reply shows the fault";

    std::string one;
    // ReplyText turns 0x81 into '?', so the entry keeps its ';' and reads back as "TM80?".
    ASSERT_TRUE(AppendDetectionEntry(one, 1, ReplyText(lead, sizeof lead)));
    const Detection single = ReadProbeList(2, one.c_str(), codePage);
    ASSERT_EQ(single.Result, 1);
    EXPECT_EQ(single.Printers[0].Port, L"USB001");
    EXPECT_EQ(single.Printers[0].Reply, L"TM80?");

    std::string two = one;
    ASSERT_TRUE(AppendDetectionEntry(two, 2, ReplyText(lead, sizeof lead)));
    // A second entry after the first shows that the first entry's terminator survives on every
    // code page listed.
    const Detection both = ReadProbeList(2, two.c_str(), codePage);
    ASSERT_EQ(both.Result, 2);
    EXPECT_EQ(both.Printers[1].Port, L"USB002");
  }
}
