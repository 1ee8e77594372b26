/*
 * Runs the installer wizard. One Selection is shared by reference with the pages, the pages_ table
 * ties each WizardPage value to its child dialog, and PageIndex with UsedMultiPage records where
 * the wizard stands. Next and Back ask NextStepFrom and BackStepFrom for a WizardStep, which
 * ApplyStep carries out: it shows one page, sets the buttons and may start the installation. The
 * install worker and the background USB detection report back through WM_INSTALL_RESULT and
 * WM_DETECTION_DONE, handled in OnWndMsg. OnInitDialog must create the pages and load the language
 * library before ChooseStartPosition, which may already show a page and move on.
 */
#include "wizard/TessalyDlg.h"

#include <commctrl.h>
#include <dbt.h>

#include <algorithm>
#include <cstdint>

#include "app/InstallerContext.h"
#include "app/LanguageChoice.h"
#include "app/LanguageString.h"
#include "app/SetupLogWriter.h"
#include "catalog/LoadPrinterCatalog.h"
#include "common/win32/Handles.h"
#include "detect/DetectUsbPrinters.h"
#include "detect/DeviceChange.h"
#include "lang/TextIds.h"
#include "res/resource.h"
#include "settings/PageConfigFile.h"
#include "ui/PaintDC.h"
#include "wizard/AboutDlg.h"

namespace {

// The low four bits of a WM_SYSCOMMAND code belong to the system, so the About id keeps them clear
// (16) and OnSysCommand masks them off.
constexpr UINT kAboutCommand = 16;
constexpr unsigned kNoModelMessage = IDS_NO_MODEL;
// Where the step list is painted, in window coordinates.
constexpr int kStepListX = 30;
constexpr int kStepListTop = 180;
constexpr int kStepListSpacing = 45;

// The About item's text: the program's own string, whatever the language.
std::wstring OwnString(UINT id) {
  const wchar_t* text = nullptr;
  // A buffer size of 0 makes LoadStringW return a read-only pointer into the resource itself. That
  // text is not null-terminated, so the returned length is used.
  const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

}  // namespace

CTessalyDlg::CTessalyDlg()
    : CDialogEx(IDD_TESSALY_DIALOG),
      PrinterPage(selection_),
      PortPage(selection_),
      SummaryPage(selection_),
      ReceiptPage(selection_),
      LabelPage(selection_),
      pages_{{WizardPage::UsbHint, &HintPage},         {WizardPage::SeveralPrinters, &MultPage},
             {WizardPage::Printer, &PrinterPage},      {WizardPage::Port, &PortPage},
             {WizardPage::Summary, &SummaryPage},      {WizardPage::Result, &ResultPage},
             {WizardPage::ReceiptSettings, &ReceiptPage}, {WizardPage::LabelSettings, &LabelPage}} {
  // The same icon serves as the big and the small window icon and is drawn while the window is
  // minimised.
  MainIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
}

BOOL CTessalyDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  const std::wstring about = OwnString(IDS_ABOUTBOX);
  // The separator and About item are added only when the program has the string.
  if (HMENU menu = GetSystemMenu(GetSafeHwnd(), FALSE); menu && !about.empty()) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kAboutCommand, about.c_str());
  }
  SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(MainIcon));
  SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(MainIcon));

  // Loaded before SetResourceModule and SetTexts below, which take their strings from it.
  LanguageModule = LoadLibraryW(L"Ozmira.dll");
  StringLanguage = StringLanguageFor(ChineseUi);

  const wchar_t* face = ChineseUi == 1 ? L"微软雅黑" : L"Arial";
  NormalFont.Create(20, FW_NORMAL, face);
  BoldFont.Create(20, FW_BOLD, face);

  // PageIndex starts at PositionStart; ChooseStartPosition replaces it once the pages exist.
  PageIndex = PositionStart;
  CreatePages();
  UsedMultiPage = 0;
  ShowVersion();
  SetResourceModule(LanguageModule);
  SetTexts();
  ChooseStartPosition();
  ResultFlag = 0;
  return TRUE;
}

int CTessalyDlg::BannerBottom() const {
  RECT banner = {};
  GetWindowRect(Item(IDC_BANNER), &banner);
  // The two points convert the screen rectangle to client coordinates.
  MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(&banner), 2);
  LONG height = 0;
  // The result is the banner's top plus the taller of the two banner bitmaps, whichever one
  // ShowBanner puts up.
  for (const UINT id : {IDB_BANNER_DARK, IDB_BANNER_TITLE}) {
    const win32::GdiObject image(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0));
    BITMAP size = {};
    if (image && GetObjectW(image.get(), sizeof size, &size)) height = std::max(height, size.bmHeight);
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
  // For example, a page area at top 150 under a banner ending at 170 moves down 20 pixels and
  // keeps its height.
  if (area.top < bannerBottom) OffsetRect(&area, 0, bannerBottom - area.top);
  for (const PageEntry& page : pages_) {
    page.Dialog->Create(GetSafeHwnd());
    page.Dialog->MoveTo(area);
    page.Dialog->Show(false);
  }
  // The receipt settings have more to show than the other pages.
  RECT wider = area;
  wider.left -= 20;
  // The receipt page is 20 pixels wider on the left and up to 10 taller at the top, but never
  // reaches over the banner.
  wider.top = std::max<LONG>(area.top - 10, bannerBottom);
  ReceiptPage.MoveTo(wider);
}

void CTessalyDlg::ShowVersion() {
  const std::wstring catalog = CatalogPath();
  // The version comes from the catalogue file's SPECIAL section. With no catalogue an empty
  // version is passed on.
  const std::wstring version = catalog.empty() ? L"" : IniFileReader(catalog).Read(L"SPECIAL", L"version", L"");
  SetItemText(IDC_VERSION, VersionText(version));
}

void CTessalyDlg::SetTexts() {
  // One holder for every text: where the language library lacks a string,
  // the control repeats the text before it rather than staying as drawn.
  std::wstring text;
  LoadLanguageString(text, IDS_CAPTION);
  SetWindowTextW(GetSafeHwnd(), text.c_str());
  SetItemTextFromLanguage(text, IDC_BACK, IDS_BACK);
  SetItemTextFromLanguage(text, IDOK, IDS_NEXT);
  SetItemTextFromLanguage(text, IDCANCEL, IDS_EXIT);
}

void CTessalyDlg::ChooseStartPosition() {
  // Before the window is shown: the wizard opens where the printers found
  // lead it.
  const Detection detection = RunUsbDetection();
  WriteLog(DetectionMessage(detection));
  // The printers found now are the baseline that OnDetectionDone compares against to spot a newly
  // attached one.
  if (detection.Result >= 1) knownPrinters_ = detection.Printers;
  const StartPosition start = StartPositionFor(ApplyStartDetection(detection, selection_, MultiPortList));
  PageIndex = start.PageIndex;
  if (start.SeveralPrinters) {
    // Filled and shown here because the several-printers page is where the wizard opens.
    // UsedMultiPage tells the step rules that this page was used.
    MultPage.ShowDetectedPrinters(MultiPortList.Text());
    MultPage.ShowPage(PageArrival::MovingOn);
    UsedMultiPage = 1;
  }
  if (start.RunNext) OnNext();
}

bool CTessalyDlg::OnCommand(WORD id, WORD code) {
  // Enter reaches IDOK even while Next is disabled.
  if (code == BN_CLICKED && (id == IDOK || id == IDC_BACK)) {
    // A click on a disabled button does nothing, yet the command is still consumed so the base
    // dialog never acts on IDOK.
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
  // The entry picked on the several-printers page becomes the model and port before the next step
  // is worked out.
  if (AppliesSeveralPrintersChoice(PageIndex, UsedMultiPage != 0)) ApplySeveralPrintersChoice();
  const ModelChoice model = SelectedModelChoice();
  const WizardStep step = NextStepFrom(PageIndex, model, UsedMultiPage != 0);
  if (step.RefusedWithoutModel) {
    // The English text stays if the language library lacks the string, because a missing string
    // leaves the holder unchanged.
    std::wstring text = L"Choose a printer model first.";
    LoadLanguageString(text, kNoModelMessage);
    ShowMessage(text, L"Error", MB_ICONINFORMATION);
    return;
  }
  // Leaving a settings page saves it first. A label size that fails validation keeps the wizard
  // where it is.
  if (step.SavesSettings && !SaveSettings(model.Label)) {
    ShowMessage(CSetLabelDlg::SizeRefusal(), L"Error", MB_ICONINFORMATION);
    return;
  }
  ApplyStep(step);
}

void CTessalyDlg::OnBack() { ApplyStep(BackStepFrom(PageIndex, SelectedModelChoice(), UsedMultiPage != 0)); }

ModelChoice CTessalyDlg::SelectedModelChoice() const {
  const PrinterModel* model = AsPrinterModel(selection_.Model);
  return {selection_.Model != nullptr, model && model->Label};
}

bool CTessalyDlg::SaveSettings(bool label) {
  if (label) {
    // Only the label settings are checked before saving; the receipt settings are saved as they
    // are.
    if (!LabelPage.ValidateSize()) return false;
    LabelPage.SavePageConfig();
  } else {
    ReceiptPage.SavePageConfig();
  }
  return true;
}

void CTessalyDlg::ApplySeveralPrintersChoice() {
  // An entry not found among the detected printers leaves the selection unchanged.
  if (const DetectedPrinter* printer = MultiPortList.Find(MultPage.SelectedEntry))
    SelectDetectedPrinter(selection_, *printer);
}

void CTessalyDlg::ApplyStep(const WizardStep& step) {
  PageIndex = step.PageIndex;
  UsedMultiPage = step.SeveralPrinters ? 1 : 0;
  // With RefreshPage the page reloads from the selection as on a first arrival. Otherwise it is
  // shown as being returned to.
  if (step.Page != WizardPage::Unchanged)
    ShowOnlyPage(step.Page, step.RefreshPage ? PageArrival::MovingOn : PageArrival::Returning);
  const struct {
    int id;
    ButtonChange change;
  } buttons[] = {{IDC_BACK, step.Back}, {IDOK, step.Next}, {IDCANCEL, step.Exit}};
  for (const auto& button : buttons)
    if (button.change != ButtonChange::Keep) EnableItem(button.id, button.change == ButtonChange::Enable);
  if (step.NextCaption) SetButtonCaption(IDOK, step.NextCaption);
  if (step.ExitCaption) SetButtonCaption(IDCANCEL, step.ExitCaption);
  if (step.StartsInstall) StartInstallation();
  // The whole window is repainted so the step list bolds the new position.
  Invalidate();
}

void CTessalyDlg::StartInstallation() {
  // Taken now, on this thread: nothing changed on screen later reaches the
  // worker.
  InstallRequest request;
  request.Model = selection_.Model;
  request.Port = selection_.Port;
  request.PrinterName = selection_.QueueName;
  request.InstallMonitor = selection_.InstallMonitor;
  request.SetAsDefault = selection_.SetAsDefault;
  request.Source = TheContext.SourceFolder;
  request.Target = TheContext.Target;
  WriteLog(L"Wizard: port " + (request.Port.empty() ? std::wstring(L"none") : request.Port) +
           L" (chosen in the wizard)");
  SummaryPage.SetInstalling(true);
  // Without a model or a port nothing is started, so nothing is half done.
  if (const std::optional<InstallReport> refusal = RequestRefusal(request)) return ReportRefusal(*refusal, *this);
  // A worker that fails to start is reported like a finished run. The message carries the error
  // code, or -1 when none is set, with step -1, so OnInstallResult reopens the buttons and the
  // page.
  if (!StartInstallWorker(request, *this)) {
    const DWORD error = GetLastError();
    WriteLog(L"The installation thread did not start: error " + std::to_wstring(error));
    PostMessageW(GetSafeHwnd(), WM_INSTALL_RESULT, error ? error : static_cast<WPARAM>(-1), -1);
  }
}

void CTessalyDlg::WriteLog(const std::wstring& message) { ProcessLog().Write(message); }

void CTessalyDlg::ShowOnlyPage(WizardPage page, PageArrival arrival) {
  CDialogEx* shown = nullptr;
  // Every other page is hidden first. A page value with no entry leaves all of them hidden.
  for (const PageEntry& entry : pages_) {
    if (entry.Page == page)
      shown = entry.Dialog;
    else
      entry.Dialog->Show(false);
  }
  if (shown) shown->ShowPage(arrival);
}

void CTessalyDlg::SetButtonCaption(int id, unsigned stringId) {
  std::wstring text;
  SetItemTextFromLanguage(text, id, stringId);
}

void CTessalyDlg::OnInstallResult(WPARAM errorCode, LPARAM installStep) {
  // All three buttons are enabled before OnNext, whose step may change them again.
  EnableItem(IDC_BACK, true);
  EnableItem(IDOK, true);
  EnableItem(IDCANCEL, true);
  // The code is shown as the signed 32-bit number the worker meant.
  const InstallResultText result = DescribeInstallResult(static_cast<std::int32_t>(errorCode),
                                                         static_cast<std::int64_t>(installStep), LanguageText);
  ResultPage.Title = result.Title;
  ResultPage.Body = result.Body;
  ResultPage.Success = result.Success;
  // The page paints its texts; as its window text they can also be read by
  // assistive tools.
  SetWindowTextW(ResultPage.GetSafeHwnd(), (result.Title + L"\r\n" + result.Body).c_str());
  // A further printer is offered a free name again.
  if (result.Success) selection_.QueueNameEdited = false;
  // OnNext takes the wizard on from the current position with the result texts already in place.
  OnNext();
  // The page is unlocked only after the step, so the summary controls stay disabled until the
  // wizard has moved on.
  SummaryPage.SetInstalling(false);
}

void CTessalyDlg::OnDevicesChanged() {
  // Detection runs in the background and reports with WM_DETECTION_DONE. Positions where device
  // changes are ignored start none.
  if (!DeviceChangeIgnoredAt(PageIndex)) detection_.Start(GetSafeHwnd());
}

void CTessalyDlg::OnDetectionDone(LPARAM lParam) {
  const Detection detection = detection_.Done(lParam);
  WriteLog(L"After a device change: " + DetectionMessage(detection));
  // An installation started meanwhile: its selection stays as it is, and the
  // printer counts as new at the next change.
  if (DeviceChangeIgnoredAt(PageIndex) || detection.Result == 0) return;
  const DetectedPrinter* added = NewlyAttachedPrinter(knownPrinters_, detection);
  // The new printer is copied before knownPrinters_ is replaced on the next line.
  const DetectedPrinter printer = added ? *added : DetectedPrinter{};
  // Any detection with a result replaces the baseline, whether or not a new printer was found.
  knownPrinters_ = detection.Printers;
  if (!added) return;
  SelectDetectedPrinter(selection_, printer);
  ApplyStep(DeviceChangeStepFor(SelectedModelChoice()));
}

bool CTessalyDlg::OnSysCommand(WPARAM command) {
  if ((command & 0xFFF0) != kAboutCommand) return false;
  CAboutDlg about;
  about.DoModal(GetSafeHwnd());
  return true;
}

bool CTessalyDlg::WorkerRunning() const {
  // A zero wait that times out means the thread is still running. A missing thread counts as
  // stopped.
  return WorkerThread && WaitForSingleObject(WorkerThread.get(), 0) == WAIT_TIMEOUT;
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
    // Centres the icon. For a client 36 pixels wide and a 32-pixel icon, x = (36 - 32 + 1) / 2 =
    // 2.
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
  const win32::WindowDC dc(GetSafeHwnd());
  SetBkMode(dc.get(), TRANSPARENT);
  const int bold = BoldStepAt(PageIndex);
  // Entry e is drawn at y = 180 + (e - 1) * 45 with string kStepListStrings[e - 1], so the third
  // entry lands at 270. The entry for the current position is bold.
  for (int entry = PositionUsbHint; entry <= PositionSummary; ++entry) {
    const win32::SelectedObject font(dc.get(), (entry == bold ? BoldFont : NormalFont).Handle());
    const std::wstring text = LanguageText(kStepListStrings[entry - 1]);
    TextOutW(dc.get(), kStepListX, kStepListTop + (entry - 1) * kStepListSpacing, text.c_str(),
             static_cast<int>(text.size()));
  }
}

void CTessalyDlg::ShowBanner() {
  const PageConfigFile pageConfig;
  const unsigned bitmap = BannerBitmapFor(ReadPageConfigInt(pageConfig, L"Other", L"Copyright", L"0"));
  const HWND banner = Item(IDC_BANNER);
  // A new image is loaded only when the choice changes, so repeated paints load no bitmaps.
  if (bitmap != bannerShown_) {
    SetWindowLongPtrW(banner, GWL_STYLE, GetWindowLongPtrW(banner, GWL_STYLE) | SS_BITMAP);
    const HANDLE image = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmap), IMAGE_BITMAP, 0, 0,
                                    LR_DEFAULTCOLOR);
    // The control hands back the picture it showed, which is ours to delete.
    win32::GdiObject previous(reinterpret_cast<HGDIOBJ>(
        SendMessageW(banner, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image))));
    // If the control hands back the very image just set, that image must not be deleted.
    if (previous.get() == image) previous.release();
    bannerShown_ = bitmap;
  }
  ShowWindow(banner, SW_SHOW);
}

BOOL CTessalyDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SYSCOMMAND:
      *result = 0;
      // Any command other than About is returned as unhandled.
      return OnSysCommand(wParam) ? TRUE : FALSE;
    case WM_QUERYDRAGICON:
      *result = reinterpret_cast<LRESULT>(MainIcon);
      // This icon is shown while the minimised window is dragged.
      return TRUE;
    case WM_INSTALL_RESULT:
      // Handled where it is dispatched, so that a message box or the About
      // box running its own loop meanwhile cannot swallow it.
      OnInstallResult(wParam, lParam);
      *result = 0;
      return TRUE;
    case WM_DEVICECHANGE:
      // Only the general node-change notice starts a detection. FALSE lets default handling see
      // every device message.
      if (wParam == DBT_DEVNODES_CHANGED && lParam == 0) OnDevicesChanged();
      return FALSE;
    case WM_DETECTION_DONE:
      OnDetectionDone(lParam);
      *result = 0;
      return TRUE;
    default:
      return CDialogEx::OnWndMsg(message, wParam, lParam, result);
  }
}
