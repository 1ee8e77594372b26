// The receipt and label settings pages driven through their controls.
#include <string>
#include <utility>
#include <vector>

#include "SettingsPageTestSupport.h"
#include "app/LanguageString.h"
#include "catalog/PrinterCatalog.h"
#include "res/resource.h"
#include "settings/SetDlg.h"
#include "settings/SetLabelDlg.h"

// The fixture's statics, set once per suite: the language library and the host window that every
// page is created under.
HMODULE SettingsPageTest::library_ = nullptr;
HWND SettingsPageTest::host_ = nullptr;

namespace {

// Tests compare controls against the language text, not against fixed wording.
std::wstring Language(unsigned id) {
  std::wstring text;
  LoadLanguageString(text, id);
  return text;
}

// Every item text of the list, in display order.
std::vector<std::wstring> Items(const CComboBox& list) {
  std::vector<std::wstring> items;
  for (int i = 0; i < list.GetCount(); ++i) items.push_back(list.GetText(i));
  return items;
}

std::vector<std::wstring> LanguageItems(std::initializer_list<unsigned> ids) {
  std::vector<std::wstring> items;
  for (unsigned id : ids) items.push_back(Language(id));
  return items;
}

// Builds the receipt page as a child of host; the using declaration lets the tests call
// OnShowPage.
struct ReceiptPage : CSetDlg {
  ReceiptPage(const Selection& selection, HWND host) : CSetDlg(selection) { EXPECT_TRUE(Create(host)); }
  using CSetDlg::OnShowPage;
};

// Resets right after creation, so each LabelPage starts from the page defaults, not from stored
// values.
struct LabelPage : CSetLabelDlg {
  LabelPage(const Selection& selection, HWND host) : CSetLabelDlg(selection) {
    EXPECT_TRUE(Create(host));
    ResetPage();
  }
};

// A label model with a name and page width, for the paper-width rule on save.
struct Model : PrinterModel {
  Model(const wchar_t* name, int pageWidth) {
    Name = name;
    Label = true;
    PageWidth = pageWidth;
  }
};

// A receipt model that only says whether it has a cutter.
struct ReceiptModel : PrinterModel {
  explicit ReceiptModel(bool cutter) { Cut = cutter; }
};

using SettingsPages = SettingsPageTest;

}  // namespace

// With no file, every list selects its first item. Height and logo index are disabled while print
// mode 0 and logo 0 are selected, copies shows 1, and filling the page creates no file.
TEST_F(SettingsPages, ReceiptPageWithoutFileShowsDefaultsInLanguageTexts) {
  ReceiptPage page(selection, Host());
  page.RefreshPage();

  const std::pair<int, unsigned> labels[] = {
      {IDC_PAPER_GROUP, 138},      {IDC_PAPER_TYPE_LABEL, 139}, {IDC_UNIT_LABEL, 143},
      {IDC_PRINT_MODE_LABEL, 147}, {IDC_HEIGHT_LABEL, 150},     {IDC_FEED_BEFORE_LABEL, 151},
      {IDC_FEED_BEFORE_HINT, 152}, {IDC_FEED_AFTER_HINT, 152},  {IDC_FEED_AFTER_LABEL, 153},
      {IDC_PERIPHERAL_GROUP, 154}, {IDC_CUTTER_LABEL, 155},     {IDC_BEEPER_LABEL, 159},
      {IDC_LOGO_INDEX_LABEL, 165}, {IDC_COPIES_LABEL, 169},
  };
  for (const auto& [id, text] : labels) EXPECT_EQ(page.ItemText(id), Language(text)) << id;
  // This label is fixed text, not a language string.
  EXPECT_EQ(page.ItemText(IDC_LOGO_LABEL), L"LOGO:");

  const std::pair<int, std::vector<std::wstring>> lists[] = {
      {IDC_PAPER_TYPE, LanguageItems({140, 141, 174, 142})},
      {IDC_UNIT, LanguageItems({144, 145, 146})},
      {IDC_PRINT_MODE, LanguageItems({148, 149})},
      {IDC_CUTTER, LanguageItems({156, 157, 158, 175, 176})},
      {IDC_BEEPER, LanguageItems({160, 161, 162})},
      {IDC_LOGO, LanguageItems({163, 164})},
      {IDC_LOGO_INDEX, {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7"}},
  };
  for (const auto& [id, items] : lists) {
    EXPECT_EQ(Items(Combo(page, id)), items) << id;
    EXPECT_EQ(Selection(page, id), 0) << id;
  }
  EXPECT_EQ(page.ItemText(IDC_HEIGHT), L"0");
  EXPECT_FALSE(Enabled(page, IDC_HEIGHT));
  EXPECT_FALSE(Enabled(page, IDC_LOGO_INDEX));
  EXPECT_EQ(page.ItemText(IDC_FEED_BEFORE), L"0");
  EXPECT_EQ(page.ItemText(IDC_FEED_AFTER), L"0");
  EXPECT_EQ(page.ItemText(IDC_COPIES), L"1");
  EXPECT_EQ(ConfigText(), "") << "filling the page writes nothing";
}

TEST_F(SettingsPages, ReceiptPageShowsEveryStoredValue) {
  WriteConfig(
      "[Paper]\r\nType=4\r\nDim=2\r\nAutohigh=1\r\nHeight=12.7\r\nCopy=3\r\n"
      "[Feed]\r\nBefore=5\r\nAfter=-2\r\n"
      "[Peripheral]\r\nCut=0\r\nBeep=2\r\nLogo=4\r\n");
  // The page shows the same values with and without a cutter. Type=4 selects nothing, Logo=4 gives
  // logo on at index 3, and Cut=0 wins over the model.
  for (bool cutter : {true, false}) {
    const ReceiptModel model(cutter);
    selection.Model = &model;
    ReceiptPage page(selection, Host());
    page.RefreshPage();
    EXPECT_EQ(Selection(page, IDC_PAPER_TYPE), -1) << "no fifth paper type";
    EXPECT_EQ(Selection(page, IDC_UNIT), 2);
    EXPECT_EQ(Selection(page, IDC_PRINT_MODE), 1);
    EXPECT_EQ(page.ItemText(IDC_HEIGHT), L"12.7");
    EXPECT_TRUE(Enabled(page, IDC_HEIGHT));
    EXPECT_EQ(Selection(page, IDC_CUTTER), 0) << "the stored choice, whatever the model";
    EXPECT_EQ(Selection(page, IDC_BEEPER), 2);
    EXPECT_EQ(Selection(page, IDC_LOGO), 1);
    EXPECT_EQ(Selection(page, IDC_LOGO_INDEX), 3);
    EXPECT_TRUE(Enabled(page, IDC_LOGO_INDEX));
    EXPECT_EQ(page.ItemText(IDC_FEED_BEFORE), L"5");
    EXPECT_EQ(page.ItemText(IDC_FEED_AFTER), L"-2");
    EXPECT_EQ(page.ItemText(IDC_COPIES), L"3");
  }

  // A visit of the page (moving on to it, then Next) changes nothing stored.
  const ReceiptModel model(true);
  selection.Model = &model;
  ReceiptPage page(selection, Host());
  // MovingOn loads the file, and the save writes back what was loaded; Type goes out as the
  // unmatched selection, -1.
  page.OnShowPage(PageArrival::MovingOn);
  page.SavePageConfig();
  const std::pair<std::pair<const wchar_t*, const wchar_t*>, const wchar_t*> saved[] = {
      {{L"Paper", L"Type"}, L"-1"},     {{L"Paper", L"Dim"}, L"2"},       {{L"Paper", L"Autohigh"}, L"1"},
      {{L"Paper", L"Height"}, L"12.7"}, {{L"Paper", L"Copy"}, L"3"},      {{L"Feed", L"Before"}, L"5"},
      {{L"Feed", L"After"}, L"-2"},     {{L"Peripheral", L"Cut"}, L"0"},  {{L"Peripheral", L"Beep"}, L"2"},
      {{L"Peripheral", L"Logo"}, L"4"},
  };
  for (const auto& [key, value] : saved) EXPECT_EQ(Value(key.first, key.second), value) << key.second;
}

// Without a stored Cut, the cutter follows the model: index 1 with a cutter, 0 without.
TEST_F(SettingsPages, ReceiptCutterFollowsTheModelUntilOneIsStored) {
  for (bool cutter : {true, false}) {
    const ReceiptModel model(cutter);
    selection.Model = &model;
    ReceiptPage page(selection, Host());
    page.RefreshPage();
    EXPECT_EQ(Selection(page, IDC_CUTTER), cutter ? 1 : 0);
  }
}

// Dim=1 selects millimetres. Each unit change converts the box: 25.4 mm becomes 203 dots, then
// 1.00 inches, then 25.4 mm again, so the length survives the round trip and is saved as 25.4.
TEST_F(SettingsPages, ReceiptHeightKeepsItsLengthWhenTheUnitChanges) {
  WriteConfig("[Paper]\r\nDim=1\r\nAutohigh=1\r\nHeight=25.4\r\n");
  ReceiptPage page(selection, Host());
  page.RefreshPage();
  Choose(page, IDC_UNIT, 0);
  EXPECT_EQ(page.ItemText(IDC_HEIGHT), L"203");
  Choose(page, IDC_UNIT, 2);
  EXPECT_EQ(page.ItemText(IDC_HEIGHT), L"1.00");
  Choose(page, IDC_UNIT, 1);
  EXPECT_EQ(page.ItemText(IDC_HEIGHT), L"25.4");
  page.SavePageConfig();
  EXPECT_EQ(Value(L"Paper", L"Dim"), L"1");
  EXPECT_EQ(Value(L"Paper", L"Height"), L"25.4");
}

// Returning keeps typed text. MovingOn reloads from the file, which does not exist here, so Before
// falls back to "0".
TEST_F(SettingsPages, ReceiptPageRefreshesOnlyWhenTheWizardMovesOnToIt) {
  ReceiptPage page(selection, Host());
  page.OnShowPage(PageArrival::MovingOn);
  Type(page, IDC_FEED_BEFORE, L"9");
  page.OnShowPage(PageArrival::Returning);
  EXPECT_EQ(page.ItemText(IDC_FEED_BEFORE), L"9") << "Back shows the page as it was left";
  page.OnShowPage(PageArrival::MovingOn);
  EXPECT_EQ(page.ItemText(IDC_FEED_BEFORE), L"0");
}

// Values are saved as chosen or typed, including invalid text and empty copies. Height is saved
// even while print mode 0 has its box disabled.
TEST_F(SettingsPages, ReceiptSaveStoresTypedTextsAsTypedInOrder) {
  ReceiptPage page(selection, Host());
  page.RefreshPage();
  Choose(page, IDC_PAPER_TYPE, 3);
  Choose(page, IDC_UNIT, 1);
  Type(page, IDC_HEIGHT, L"55.5");
  Choose(page, IDC_PRINT_MODE, 1);
  EXPECT_TRUE(Enabled(page, IDC_HEIGHT));
  Choose(page, IDC_PRINT_MODE, 0);
  EXPECT_FALSE(Enabled(page, IDC_HEIGHT));
  Type(page, IDC_FEED_BEFORE, L"-3");
  Type(page, IDC_FEED_AFTER, L"abc");
  Choose(page, IDC_CUTTER, 2);
  Choose(page, IDC_BEEPER, 1);
  Choose(page, IDC_LOGO, 1);
  EXPECT_TRUE(Enabled(page, IDC_LOGO_INDEX));
  Choose(page, IDC_LOGO_INDEX, 3);
  Type(page, IDC_COPIES, L"");
  page.SavePageConfig();

  EXPECT_EQ(Value(L"Paper", L"Type"), L"3");
  EXPECT_EQ(Value(L"Paper", L"Dim"), L"1");
  EXPECT_EQ(Value(L"Paper", L"Autohigh"), L"0");
  EXPECT_EQ(Value(L"Paper", L"Height"), L"55.5") << "stored while the box is disabled";
  EXPECT_EQ(Value(L"Feed", L"Before"), L"-3");
  EXPECT_EQ(Value(L"Feed", L"After"), L"abc");
  EXPECT_EQ(Value(L"Peripheral", L"Cut"), L"2");
  EXPECT_EQ(Value(L"Peripheral", L"Beep"), L"1");
  EXPECT_EQ(Value(L"Peripheral", L"Logo"), L"4");
  EXPECT_EQ(Value(L"Paper", L"Copy"), L"");
  // A new file lists sections and keys in the order they were first written.
  const std::string text = ConfigText();
  // Each search starts where the previous line was found, so the lines must appear in this order.
  std::size_t at = 0;
  for (const char* line : {"[Paper]", "Type=", "Dim=", "Autohigh=", "Height=", "Copy=", "[Feed]", "Before=",
                           "After=", "[Peripheral]", "Cut=", "Beep=", "Logo="}) {
    const std::size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after " << at << " in\n" << text;
    at = found;
  }

  // This text is typed but not saved; RefreshPage must show the stored "-3" instead.
  Type(page, IDC_FEED_BEFORE, L"7");
  page.RefreshPage();
  EXPECT_EQ(page.ItemText(IDC_HEIGHT), L"55.5");
  EXPECT_EQ(page.ItemText(IDC_FEED_BEFORE), L"-3") << "the stored value, not the unsaved one";
  EXPECT_EQ(Selection(page, IDC_LOGO_INDEX), 3);
  // The stored empty Copy reads as the integer 0.
  EXPECT_EQ(page.ItemText(IDC_COPIES), L"0");
}

TEST_F(SettingsPages, ReceiptLogoSwitchedOffIsStoredOff) {
  // Logo=3 shows logo on at index 2. Switching off disables the index box but keeps its selection,
  // and the save stores 0.
  WriteConfig("[Peripheral]\r\nLogo=3\r\n");
  ReceiptPage page(selection, Host());
  page.RefreshPage();
  EXPECT_EQ(Selection(page, IDC_LOGO), 1);
  EXPECT_EQ(Selection(page, IDC_LOGO_INDEX), 2);
  Choose(page, IDC_LOGO, 0);
  EXPECT_FALSE(Enabled(page, IDC_LOGO_INDEX));
  EXPECT_EQ(Selection(page, IDC_LOGO_INDEX), 2) << "switching off keeps the index shown";
  page.SavePageConfig();
  EXPECT_EQ(Value(L"Peripheral", L"Logo"), L"0");
  page.RefreshPage();
  EXPECT_EQ(Selection(page, IDC_LOGO), 0);
  EXPECT_FALSE(Enabled(page, IDC_LOGO_INDEX));
}

// With no config folder, the save leaves no file behind and the page still shows its values.
TEST_F(SettingsPages, ReceiptSaveWithoutConfigFolderStoresNothing) {
  ASSERT_TRUE(RemoveDirectoryW((folder_ + L"\\config").c_str()));
  ReceiptPage page(selection, Host());
  page.RefreshPage();
  page.SavePageConfig();
  EXPECT_EQ(GetFileAttributesW(ConfigPath().c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(page.ItemText(IDC_COPIES), L"1");
}

// ResetPage ignores both the file and the typed text. It selects paper type 2, fixes the unit at
// millimetres and disables it, and sets every box to "0"; 0 mm then fails the 80-dot check.
TEST_F(SettingsPages, LabelPageResetsToDefaultsWhateverWasShownOrStored) {
  WriteConfig("[Paper]\r\nType=0\r\nWidth=400\r\nHeight=400\r\n");
  LabelPage page(selection, Host());
  Choose(page, IDC_PAPER_TYPE, 0);
  Type(page, IDC_LABEL_WIDTH, L"50");
  Type(page, IDC_VERTICAL_OFFSET, L"3");
  page.ResetPage();

  const std::pair<int, unsigned> labels[] = {
      {IDC_PAPER_GROUP, 138},       {IDC_PAPER_TYPE_LABEL, 139},      {IDC_UNIT_LABEL, 143},
      {IDC_HEIGHT_LABEL, 150},      {IDC_LABEL_WIDTH_LABEL, 166},     {IDC_PERIPHERAL_GROUP, 154},
      {IDC_VERTICAL_OFFSET_LABEL, 168},
  };
  for (const auto& [id, text] : labels) EXPECT_EQ(page.ItemText(id), Language(text)) << id;
  EXPECT_EQ(Items(Combo(page, IDC_PAPER_TYPE)), LanguageItems({140, 141, 142}));
  EXPECT_EQ(Selection(page, IDC_PAPER_TYPE), 2);
  EXPECT_EQ(Items(Combo(page, IDC_UNIT)), LanguageItems({144, 145, 146}));
  EXPECT_EQ(Selection(page, IDC_UNIT), 1);
  EXPECT_FALSE(Enabled(page, IDC_UNIT));
  for (int box : {IDC_LABEL_WIDTH, IDC_HEIGHT, IDC_VERTICAL_OFFSET}) EXPECT_EQ(page.ItemText(box), L"0") << box;
  EXPECT_FALSE(page.ValidateSize());
}

// Applies the LabelSizeAccepted rule through the page's boxes. The 300-character texts are judged
// by their number; small is 9 mm, which is 72 dots (71.9 rounded up) and too few.
TEST_F(SettingsPages, LabelSizeNeedsEightyDotsEachWay) {
  LabelPage page(selection, Host());
  // Longer than the 259 characters of a profile buffer: the number decides.
  const std::wstring padded = L"30" + std::wstring(300, L' ');
  const std::wstring small = std::wstring(300, L'0') + L"9";
  const struct {
    std::wstring width;
    std::wstring height;
    bool accepted;
  } cases[] = {
      {L"10", L"30", true},       {L"9.9", L"9.9", true},  {L"9.8", L"30", false},
      {L"30", L"9.8", false},     {L"", L"30", false},     {L"-10", L"30", false},
      {L"ten", L"30", false},     {padded, padded, true},  {small, L"30", false},
      {L"30", small, false},
  };
  for (const auto& c : cases) {
    Type(page, IDC_LABEL_WIDTH, c.width);
    Type(page, IDC_HEIGHT, c.height);
    EXPECT_EQ(page.ValidateSize(), c.accepted) << c.width.size() << " " << c.height.size() << " chars: \""
                                               << c.width.substr(0, 4) << "\" x \"" << c.height.substr(0, 4) << "\"";
  }
  EXPECT_EQ(ConfigText(), "") << "checking writes nothing";
}

// Each save stores dots plus a paper width: 864 for an LP-112 name, 576 for LP-80 or no model, and
// the model's own 640 when set. Saved values are not shown again after ResetPage.
TEST_F(SettingsPages, LabelSaveStoresDotsAndTheModelsPaperWidth) {
  Model wide(L"LP-112 Label", 0), narrow(L"LP-80 Label", 0), ownWidth(L"LP-112 Label", 640);
  const std::pair<const ModelEntry*, const wchar_t*> models[] = {
      {&wide, L"864"}, {&narrow, L"576"}, {&ownWidth, L"640"}, {nullptr, L"576"}};
  for (const auto& [model, paperWidth] : models) {
    selection.Model = model;
    LabelPage page(selection, Host());
    Type(page, IDC_LABEL_WIDTH, L"10");
    Type(page, IDC_HEIGHT, L"30");
    Type(page, IDC_VERTICAL_OFFSET, L"-1.5");
    ASSERT_TRUE(page.ValidateSize());
    page.SavePageConfig();
    EXPECT_EQ(Value(L"Paper", L"Type"), L"2");
    EXPECT_EQ(Value(L"Paper", L"Dim"), L"1");
    EXPECT_EQ(Value(L"Paper", L"Width"), L"80");
    EXPECT_EQ(Value(L"Paper", L"Height"), L"240");
    EXPECT_EQ(Value(L"Paper", L"Offset"), L"-11");
    EXPECT_EQ(Value(L"Paper", L"PaperWidth"), paperWidth);
    page.ResetPage();
    EXPECT_EQ(page.ItemText(IDC_LABEL_WIDTH), L"0") << "saved values are not shown again";
  }
}

// The label save overwrites Type and Height. It keeps Autohigh, Copy, the feeds and the Peripheral
// keys as the receipt page wrote them: logo index 0 stored as 1, and Beep 0 from the first beeper
// item.
TEST_F(SettingsPages, EachPageKeepsTheKeysOfTheOther) {
  Model label(L"LP-80 Label", 0);
  ReceiptPage receipt(selection, Host());
  receipt.RefreshPage();
  Choose(receipt, IDC_PRINT_MODE, 1);
  Type(receipt, IDC_FEED_BEFORE, L"5");
  Type(receipt, IDC_FEED_AFTER, L"-2");
  Choose(receipt, IDC_CUTTER, 3);
  Choose(receipt, IDC_LOGO, 1);
  Type(receipt, IDC_COPIES, L"2");
  receipt.SavePageConfig();

  selection.Model = &label;
  LabelPage page(selection, Host());
  Type(page, IDC_LABEL_WIDTH, L"40");
  Type(page, IDC_HEIGHT, L"30");
  page.SavePageConfig();
  const std::pair<std::pair<const wchar_t*, const wchar_t*>, const wchar_t*> afterLabel[] = {
      {{L"Paper", L"Type"}, L"2"},       {{L"Paper", L"Height"}, L"240"},  {{L"Paper", L"Autohigh"}, L"1"},
      {{L"Paper", L"Copy"}, L"2"},       {{L"Feed", L"Before"}, L"5"},     {{L"Feed", L"After"}, L"-2"},
      {{L"Peripheral", L"Cut"}, L"3"},   {{L"Peripheral", L"Beep"}, L"0"}, {{L"Peripheral", L"Logo"}, L"1"},
  };
  for (const auto& [key, value] : afterLabel) EXPECT_EQ(Value(key.first, key.second), value) << key.second;

  // The receipt page reads Height 240 under Dim=1 and writes it back unchanged. Its save leaves
  // Width alone (40 mm is 319.7, rounded up to 320), and PaperWidth and Offset as the label page
  // stored them.
  receipt.RefreshPage();
  receipt.SavePageConfig();
  EXPECT_EQ(Value(L"Paper", L"Width"), L"320");
  EXPECT_EQ(Value(L"Paper", L"PaperWidth"), L"576");
  EXPECT_EQ(Value(L"Paper", L"Offset"), L"0");
  EXPECT_EQ(Value(L"Paper", L"Height"), L"240");
}

// Without a language module every language text is empty. Labels are blank, the cutter list still
// has five empty items, and the label page still lists three paper types.
TEST_F(SettingsPages, MissingTextsLeaveControlsBlank) {
  LanguageModule = nullptr;  // the program's own table has none of these texts
  ReceiptPage receipt(selection, Host());
  receipt.RefreshPage();
  for (int id : {IDC_PAPER_GROUP, IDC_PAPER_TYPE_LABEL, IDC_COPIES_LABEL}) EXPECT_EQ(receipt.ItemText(id), L"") << id;
  EXPECT_EQ(Items(Combo(receipt, IDC_CUTTER)), std::vector<std::wstring>(5));
  EXPECT_EQ(Selection(receipt, IDC_CUTTER), 0);
  LabelPage label(selection, Host());
  EXPECT_EQ(label.ItemText(IDC_VERTICAL_OFFSET_LABEL), L"");
  EXPECT_EQ(Combo(label, IDC_PAPER_TYPE).GetCount(), 3);
}

// With the library loaded, SizeRefusal is language string 167. Without it, the text still mentions
// "80 dots", so the refusal is never blank.
TEST_F(SettingsPages, LabelSizeRefusalNeverShowsABlankBox) {
  EXPECT_EQ(CSetLabelDlg::SizeRefusal(), Language(167));
  LanguageModule = nullptr;  // Ozmira.dll missing
  EXPECT_NE(CSetLabelDlg::SizeRefusal().find(L"80 dots"), std::wstring::npos);
}
