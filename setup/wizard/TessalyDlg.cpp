#include "wizard/TessalyDlg.h"

#include <commctrl.h>
#include <dbt.h>

#include <algorithm>
#include <cstdint>

#include "app/InstallerContext.h"
#include "app/LanguageChoice.h"
#include "app/LanguageString.h"
#include "catalog/LoadPrinterCatalog.h"
#include "detect/DetectUsbPrinters.h"
#include "res/resource.h"
#include "settings/PageConfigFile.h"
#include "wizard/AboutDlg.h"

namespace {

constexpr UINT kAboutCommand = 16;
constexpr unsigned kNoModelMessage = 179;
constexpr unsigned kLabelSizeMessage = 167;
// Where the step list is painted, in window coordinates.
constexpr int kStepListX = 30;
constexpr int kStepListTop = 180;
constexpr int kStepListSpacing = 45;

ModelChoice CurrentModelChoice() {
  const PrinterModel* model = AsPrinterModel(CurrentModel);
  return {CurrentModel != nullptr, model && model->Label};
}

std::wstring LanguageTextOf(unsigned id) {
  std::wstring text;
  LoadLanguageString(text, id);
  return text;
}

// The About item's text: the program's own string, whatever the language.
std::wstring OwnString(UINT id) {
  const wchar_t* text = nullptr;
  const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

}  // namespace

CTessalyDlg::CTessalyDlg() : CDialogEx(IDD_TESSALY_DIALOG) {
  MainIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
}

BOOL CTessalyDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  const std::wstring about = OwnString(IDS_ABOUTBOX);
  if (HMENU menu = GetSystemMenu(GetSafeHwnd(), FALSE); menu && !about.empty()) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kAboutCommand, about.c_str());
  }
  SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(MainIcon));
  SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(MainIcon));

  LanguageModule = LoadLibraryW(L"Ozmira.dll");
  StringLanguage = StringLanguageFor(ChineseUi);
  InstallFinished = 0;

  const wchar_t* face = ChineseUi == 1 ? L"微软雅黑" : L"Arial";
  NormalFont.Create(20, FW_NORMAL, face);
  BoldFont.Create(20, FW_BOLD, face);

  PageIndex = 0;
  CreatePages();
  UsedMultiPage = 0;
  ShowVersion();
  SetResourceModule(LanguageModule);
  SetPageTexts();
  ChooseStartPosition();
  ResultFlag = 0;
  return TRUE;
}

int CTessalyDlg::BannerBottom() const {
  RECT banner = {};
  GetWindowRect(Item(IDC_BANNER), &banner);
  MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(&banner), 2);
  LONG height = 0;
  for (const UINT id : {IDB_BANNER_DARK, IDB_BANNER_TITLE}) {
    const HGDIOBJ image = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0);
    BITMAP size = {};
    if (image && GetObjectW(image, sizeof size, &size)) height = std::max(height, size.bmHeight);
    if (image) DeleteObject(image);
  }
  return banner.top + height;
}

void CTessalyDlg::CreatePages() {
  RECT area = {};
  GetWindowRect(Item(IDC_PAGE_AREA), &area);
  MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(&area), 2);
  // With small dialog units (a narrow dialog font) the banner picture reaches
  // into the page area; the pages then start below it, as tall as planned.
  const int bannerBottom = BannerBottom();
  if (area.top < bannerBottom) OffsetRect(&area, 0, bannerBottom - area.top);
  CDialogEx* const pages[] = {&HintPage,    &MultPage,   &PrinterPage, &PortPage,
                              &SummaryPage, &ResultPage, &ReceiptPage, &LabelPage};
  for (CDialogEx* page : pages) {
    page->Create(GetSafeHwnd());
    page->MoveTo(area);
    if (page == &ResultPage || page == &LabelPage) page->Show(false);
  }
  // The receipt settings have more to show than the other pages.
  RECT wider = area;
  wider.left -= 20;
  wider.top = std::max<LONG>(area.top - 10, bannerBottom);
  ReceiptPage.MoveTo(wider);
}

void CTessalyDlg::ShowVersion() {
  const std::wstring catalog = CatalogPath();
  const std::wstring version = catalog.empty() ? L"" : IniFileReader(catalog).Read(L"SPECIAL", L"version", L"");
  SetItemText(IDC_VERSION, VersionText(version));
}

void CTessalyDlg::SetPageTexts() {
  // One holder for every text: where the language library lacks a string,
  // the control repeats the text before it rather than staying as drawn.
  std::wstring text;
  HintPage.SetItemTextFromLanguage(text, IDC_HINT_USB_TITLE, 170);
  HintPage.SetItemTextFromLanguage(text, IDC_HINT_USB_TEXT, 171);
  HintPage.SetItemTextFromLanguage(text, IDC_STATIC, 172);
  HintPage.SetItemTextFromLanguage(text, IDC_HINT_OTHER_TEXT, 173);
  PrinterPage.ShowCurrentModel();
  PortPage.RefreshPortPage();
  SummaryPage.SetItemTextFromLanguage(text, IDC_MODEL_CAPTION, 124);
  SummaryPage.SetItemTextFromLanguage(text, IDC_PORT_CAPTION, 125);
  SummaryPage.SetItemTextFromLanguage(text, IDC_NAME_CAPTION, 126);
  SummaryPage.SetItemTextFromLanguage(text, IDC_OPTION_CHECK, 130);
  SummaryPage.CheckItem(IDC_OPTION_CHECK, true);
  SummaryPage.SetItemTextFromLanguage(text, IDC_MONITOR_CHECK, 131);
  ReceiptPage.RefreshPage();
  LoadLanguageString(text, 129);
  SetWindowTextW(GetSafeHwnd(), text.c_str());
  SetItemTextFromLanguage(text, IDC_BACK, 104);
  SetItemTextFromLanguage(text, IDOK, 105);
  SetItemTextFromLanguage(text, IDCANCEL, 127);
}

void CTessalyDlg::ChooseStartPosition() {
  const StartPosition start = StartPositionFor(DetectUsbPrinters(MultiPortList));
  PageIndex = start.PageIndex;
  if (start.SeveralPrinters) {
    MultPage.ShowDetectedPrinters(MultiPortList.Text());
    MultPage.Show(true);
    UsedMultiPage = 1;
  }
  if (start.RunNext) OnNext();
}

bool CTessalyDlg::OnCommand(WORD id, WORD code) {
  // Enter reaches IDOK even while Next is disabled.
  if (code == BN_CLICKED && (id == IDOK || id == IDC_BACK)) {
    if (IsWindowEnabled(Item(id))) {
      if (id == IDOK)
        OnNext();
      else
        OnBack();
    }
    return true;
  }
  return CDialogEx::OnCommand(id, code);
}

void CTessalyDlg::OnNext() {
  if (AppliesSeveralPrintersChoice(PageIndex, UsedMultiPage != 0)) ApplySeveralPrintersChoice();
  const ModelChoice model = CurrentModelChoice();
  const WizardStep step = NextStepFrom(PageIndex, model, UsedMultiPage != 0);
  if (step.RefusedWithoutModel) {
    std::wstring text = L"Choose a printer model first.";
    LoadLanguageString(text, kNoModelMessage);
    ShowMessage(text, L"Error", MB_ICONINFORMATION);
    return;
  }
  if (step.SavesSettings && !SaveSettings(model.Label)) {
    std::wstring text;
    LoadLanguageString(text, kLabelSizeMessage);
    ShowMessage(text, L"Error", MB_ICONINFORMATION);
    return;
  }
  ApplyStep(step);
}

void CTessalyDlg::OnBack() { ApplyStep(BackStepFrom(PageIndex, CurrentModelChoice(), UsedMultiPage != 0)); }

bool CTessalyDlg::SaveSettings(bool label) {
  if (label) {
    if (!LabelPage.ValidateSize()) return false;
    LabelPage.SavePageConfig();
  } else {
    ReceiptPage.SavePageConfig();
  }
  return true;
}

void CTessalyDlg::ApplySeveralPrintersChoice() {
  if (const DetectedPrinter* printer = MultiPortList.Find(MultPage.SelectedEntry)) SelectDetectedPrinter(*printer);
}

void CTessalyDlg::ApplyStep(const WizardStep& step) {
  PageIndex = step.PageIndex;
  UsedMultiPage = step.SeveralPrinters ? 1 : 0;
  if (step.Page != WizardPage::Unchanged) {
    if (step.RefreshPage) RefreshShownPage(step.Page);
    ShowOnlyPage(step.Page);
  }
  const struct {
    int id;
    ButtonChange change;
  } buttons[] = {{IDC_BACK, step.Back}, {IDOK, step.Next}, {IDCANCEL, step.Exit}};
  for (const auto& button : buttons)
    if (button.change != ButtonChange::Keep) EnableItem(button.id, button.change == ButtonChange::Enable);
  if (step.Page == WizardPage::Summary) PrepareSummary();
  if (step.NextCaption) SetButtonCaption(IDOK, step.NextCaption);
  if (step.ExitCaption) SetButtonCaption(IDCANCEL, step.ExitCaption);
  if (step.StartsInstall) {
    InstallFinished = 0;
    if (!StartInstallWorker(*this)) {
      const DWORD error = GetLastError();
      PostMessageW(GetSafeHwnd(), WM_INSTALL_RESULT, error ? error : static_cast<WPARAM>(-1), -1);
    }
  }
  Invalidate();
}

void CTessalyDlg::RefreshShownPage(WizardPage page) {
  switch (page) {
    case WizardPage::Printer:
      PrinterPage.ShowCurrentModel();
      break;
    case WizardPage::Port:
      PortPage.RefreshPortPage();
      break;
    case WizardPage::LabelSettings:
      LabelPage.ResetPage();
      break;
    case WizardPage::ReceiptSettings: {
      const PrinterModel* model = AsPrinterModel(CurrentModel);
      ReceiptPage.m_bCutter = model && model->Cut ? 1 : 0;
      ReceiptPage.RefreshPage();
      break;
    }
    default:
      break;
  }
}

CDialogEx* CTessalyDlg::PageFor(WizardPage page) {
  switch (page) {
    case WizardPage::UsbHint: return &HintPage;
    case WizardPage::Printer: return &PrinterPage;
    case WizardPage::Port: return &PortPage;
    case WizardPage::SeveralPrinters: return &MultPage;
    case WizardPage::ReceiptSettings: return &ReceiptPage;
    case WizardPage::LabelSettings: return &LabelPage;
    case WizardPage::Summary: return &SummaryPage;
    case WizardPage::Result: return &ResultPage;
    default: return nullptr;
  }
}

void CTessalyDlg::ShowOnlyPage(WizardPage page) {
  CDialogEx* shown = PageFor(page);
  CDialogEx* const pages[] = {&HintPage,    &MultPage,   &PrinterPage, &PortPage,
                              &SummaryPage, &ResultPage, &ReceiptPage, &LabelPage};
  for (CDialogEx* other : pages)
    if (other != shown) other->Show(false);
  if (shown) shown->Show(true);
}

void CTessalyDlg::PrepareSummary() {
  const PrinterModel* model = AsPrinterModel(CurrentModel);
  const bool monitor = model && model->MonitorFile[0] != L'\0';
  SummaryPage.CheckItem(IDC_MONITOR_CHECK, monitor);
  SummaryPage.EnableItem(IDC_MONITOR_CHECK, monitor);
  const HWND name = SummaryPage.Item(IDC_PRINTER_NAME);
  SendMessageW(GetSafeHwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(name), TRUE);
  const int end = GetWindowTextLengthW(name);
  SendMessageW(name, EM_SETSEL, end, end);
  SendMessageW(name, EM_SCROLLCARET, 0, 0);
}

void CTessalyDlg::SetButtonCaption(int id, unsigned stringId) {
  std::wstring text;
  SetItemTextFromLanguage(text, id, stringId);
}

void CTessalyDlg::OnInstallResult(WPARAM errorCode, LPARAM installStep) {
  EnableItem(IDC_BACK, true);
  EnableItem(IDOK, true);
  EnableItem(IDCANCEL, true);
  // The code is shown as the signed 32-bit number the worker meant.
  const InstallResultText result = DescribeInstallResult(static_cast<std::int32_t>(errorCode),
                                                         static_cast<std::int64_t>(installStep), LanguageTextOf);
  ResultPage.Title = result.Title;
  ResultPage.Body = result.Body;
  ResultPage.Success = result.Success;
  // The page paints its texts; as its window text they can also be read by
  // assistive tools.
  SetWindowTextW(ResultPage.GetSafeHwnd(), (result.Title + L"\r\n" + result.Body).c_str());
  OnNext();
  if (result.Success) InstallFinished = 1;
  const HWND progress = SummaryPage.Item(IDC_PROGRESS);
  ShowWindow(progress, SW_SHOW);
  SendMessageW(progress, PBM_SETPOS, 1, 0);
  SendMessageW(progress, PBM_SETPOS, 0, 0);
  SummaryPage.EnableItem(IDC_PRINTER_NAME, true);
}

void CTessalyDlg::OnDevicesChanged() {
  if (DeviceChangeIgnoredAt(PageIndex)) return;
  const DeviceChangeOutcome outcome = DetectAfterDevicesChanged(InstallFinished != 0, MultiPortList);
  if (outcome.ClearInstallFinished) InstallFinished = 0;
  if (outcome.ShowSettings) ApplyStep(DeviceChangeStepFor(CurrentModelChoice()));
}

bool CTessalyDlg::OnSysCommand(WPARAM command) {
  if ((command & 0xFFF0) != kAboutCommand) return false;
  CAboutDlg about;
  about.DoModal(GetSafeHwnd());
  return true;
}

bool CTessalyDlg::WorkerRunning() const {
  return WorkerThread && WaitForSingleObject(WorkerThread, 0) == WAIT_TIMEOUT;
}

void CTessalyDlg::OnCancel() {
  // Never end the program under a running installation.
  if (WorkerRunning()) return;
  CDialogEx::OnCancel();
}

bool CTessalyDlg::OnPaint() {
  if (IsIconic(GetSafeHwnd())) {
    CPaintDC paint(GetSafeHwnd());
    RECT client = {};
    GetClientRect(GetSafeHwnd(), &client);
    const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(paint.Handle(), x, y, MainIcon);
    return true;
  }
  { CPaintDC paint(GetSafeHwnd()); }
  PaintStepList();
  ShowBanner();
  return true;
}

void CTessalyDlg::PaintStepList() const {
  const HDC dc = GetWindowDC(GetSafeHwnd());
  SetBkMode(dc, TRANSPARENT);
  const HGDIOBJ previous = SelectObject(dc, NormalFont.Handle());
  const int bold = BoldStepAt(PageIndex);
  for (int entry = 1; entry <= 5; ++entry) {
    SelectObject(dc, (entry == bold ? BoldFont : NormalFont).Handle());
    const std::wstring text = LanguageTextOf(kStepListStrings[entry - 1]);
    TextOutW(dc, kStepListX, kStepListTop + (entry - 1) * kStepListSpacing, text.c_str(),
             static_cast<int>(text.size()));
  }
  SelectObject(dc, previous);
  ReleaseDC(GetSafeHwnd(), dc);
}

void CTessalyDlg::ShowBanner() {
  const PageConfigFile pageConfig;
  const unsigned bitmap = BannerBitmapFor(ReadPageConfigInt(pageConfig, L"Other", L"Copyright", L"0"));
  const HWND banner = Item(IDC_BANNER);
  if (bitmap != bannerShown_) {
    SetWindowLongPtrW(banner, GWL_STYLE, GetWindowLongPtrW(banner, GWL_STYLE) | SS_BITMAP);
    const HANDLE image = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmap), IMAGE_BITMAP, 0, 0,
                                    LR_DEFAULTCOLOR);
    const HANDLE previous =
        reinterpret_cast<HANDLE>(SendMessageW(banner, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image)));
    if (previous && previous != image) DeleteObject(previous);
    bannerShown_ = bitmap;
  }
  ShowWindow(banner, SW_SHOW);
}

BOOL CTessalyDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SYSCOMMAND:
      *result = 0;
      return OnSysCommand(wParam) ? TRUE : FALSE;
    case WM_QUERYDRAGICON:
      *result = reinterpret_cast<LRESULT>(MainIcon);
      return TRUE;
    case WM_INSTALL_RESULT:
      // Handled where it is dispatched, so that a message box or the About
      // box running its own loop meanwhile cannot swallow it.
      OnInstallResult(wParam, lParam);
      *result = 0;
      return TRUE;
    case WM_DEVICECHANGE:
      if (wParam == DBT_DEVNODES_CHANGED && lParam == 0) OnDevicesChanged();
      return FALSE;
    default:
      return CDialogEx::OnWndMsg(message, wParam, lParam, result);
  }
}
