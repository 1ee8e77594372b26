/*
 * Lets the user pick the port for the new queue. The class radio buttons refill the list from
 * TheContext.SystemPorts through PortNamesOfClass, and every highlighted port is written to the
 * selection at once. The add button turns the address control's four fields into a dotted address
 * and asks the Standard TCP/IP monitor for a port of that name. It then re-reads the system ports
 * and makes the new port the selected one. RefreshPortPage runs on every showing, so a port chosen
 * elsewhere is highlighted even when the current class hides it.
 */
#include "wizard/PortDlg.h"

#include <commctrl.h>

#include "app/InstallerContext.h"
#include "app/LanguageString.h"
#include "install/RefreshSystemPorts.h"
#include "lang/TextIds.h"
#include "res/resource.h"
#include "ui/Controls.h"
#include "wizard/PortFilter.h"
#include "wizard/StandardTcpPort.h"

namespace {

// Pairs each class radio button with the class value that PortNamesOfClass filters by.
struct ClassButton {
  WORD id;
  int portClass;
};

constexpr ClassButton kClassButtons[] = {
    {IDC_PORT_ALL, PortClassAll},      {IDC_PORT_SERIAL, PortClassSerialParallel},
    {IDC_PORT_USB, PortClassUsb},      {IDC_PORT_NETWORK, PortClassNetwork},
    {IDC_PORT_OTHER, PortClassOther},
};

}  // namespace

const CommandRoute<CPortDlg> CPortDlg::kRoutes[] = {
    {IDC_PORT_LIST, LBN_SELCHANGE, &CPortDlg::OnSelchangePortList},
    {IDC_ADD_NETWORK_PORT, BN_CLICKED, &CPortDlg::OnAddNetworkPort},
};

CPortDlg::CPortDlg(Selection& selection) : CDialogEx(IDD_PORT), selection_(selection) {}

BOOL CPortDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  FillPortList(PortClassAll);
  // Through the control's own message: not every address control takes a window text.
  SendMessageW(Item(IDC_IP_ADDRESS), IPM_SETADDRESS, 0, kDefaultPortAddress);
  return TRUE;
}

bool CPortDlg::OnCommand(WORD id, WORD code) {
  // Class buttons are handled here, ahead of the routes. A click on any of them refills the list
  // and is consumed.
  if (code == BN_CLICKED) {
    for (const ClassButton& button : kClassButtons) {
      if (button.id == id) {
        FillPortList(button.portClass);
        return true;
      }
    }
  }
  return RouteCommand(this, kRoutes, id, code) || CDialogEx::OnCommand(id, code);
}

void CPortDlg::ListPorts(int portClass) const {
  const CListBox list(Item(IDC_PORT_LIST));
  list.DeleteAll();
  for (const std::wstring& name : PortNamesOfClass(TheContext.SystemPorts.Head(), portClass)) list.AddString(name);
  // Only the button of the class just listed stays checked.
  for (const ClassButton& button : kClassButtons) CheckItem(button.id, button.portClass == portClass);
}

void CPortDlg::FillPortList(int portClass) {
  ListPorts(portClass);
  const CListBox list(Item(IDC_PORT_LIST));
  // On an empty list the selection stays at -1, so the port keeps its previous value.
  list.SetCurSel(0);
  const int selected = list.GetCurSel();
  if (selected >= 0) selection_.Port = list.GetText(selected);
}

void CPortDlg::RefreshPortPage() {
  std::wstring text;
  SetItemTextFromLanguage(text, IDC_PORT_ALL, IDS_PORTS_ALL);
  SetItemTextFromLanguage(text, IDC_PORT_SERIAL, IDS_PORTS_SERIAL);
  SetItemTextFromLanguage(text, IDC_PORT_USB, IDS_PORTS_USB);
  SetItemTextFromLanguage(text, IDC_PORT_NETWORK, IDS_PORTS_NETWORK);
  SetItemTextFromLanguage(text, IDC_PORT_OTHER, IDS_PORTS_OTHER);
  SetItemTextFromLanguage(text, IDC_ADD_NETWORK_PORT, IDS_ADD_PORT);
  const CListBox list(Item(IDC_PORT_LIST));
  // A port missing from the current class's list makes every port listed. If it is still missing,
  // the selection below is cleared with -1.
  if (list.FindExact(selection_.Port) < 0) ListPorts(PortClassAll);
  list.SetCurSel(list.FindExact(selection_.Port));
}

void CPortDlg::OnSelchangePortList() {
  const CListBox list(Item(IDC_PORT_LIST));
  const int selected = list.GetCurSel();
  if (selected >= 0) selection_.Port = list.GetText(selected);
}

std::wstring CPortDlg::CompleteAddress() const {
  DWORD packed = 0;
  const LRESULT filled = SendMessageW(Item(IDC_IP_ADDRESS), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&packed));
  // IPM_GETADDRESS returns how many of the four fields are filled, and only a full address is
  // used.
  return filled == 4 ? DottedAddress(packed) : std::wstring();
}

void CPortDlg::OnAddNetworkPort() {
  const std::wstring address = CompleteAddress();
  std::wstring caption;
  LoadLanguageString(caption, IDS_RESULT_FAILURE_TITLE);
  // An incomplete address never reaches the monitor: it would name a port
  // that no printer answers on.
  if (address.empty() || IsKnownPortName(TheContext.SystemPorts.Head(), address) ||
      !AddStandardTcpIpPort(address)) {
    std::wstring notice;
    LoadLanguageString(notice, IDS_ADD_PORT_FAILED);
    ShowMessage(notice, caption, MB_ICONINFORMATION | MB_OK);
    return;
  }
  // The ports are read again so the new one appears in the list and counts as known for the
  // duplicate check next time.
  RefreshSystemPorts(TheContext.SystemPorts);
  // The new port is the one the queue is for.
  selection_.Port = address;
  ListPorts(PortClassAll);
  const CListBox list(Item(IDC_PORT_LIST));
  list.SetCurSel(list.FindExact(address));
}
