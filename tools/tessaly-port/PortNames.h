#pragma once
// Port names as a technician types them, turned into the names the port
// library opens, and what the library reports about ports in words.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The two USB device filters the port library lists: PT_GetPorts, PT_GetPorts2.
enum class UsbFilter { First, Second };
std::wstring UsbFilterText(UsbFilter filter);

// "USBvid_0483&pid_5720:<n>" or "USBvid_0fe6&pid_811e:<n>".
std::wstring UsbOpenName(UsbFilter filter, int portNumber);
// "USB001": the spooler's name of USB port n.
std::wstring UsbSpoolerPortName(int portNumber);

// The USB port numbers each filter lists at the moment.
struct UsbPortLists {
  std::vector<int> First;
  std::vector<int> Second;
};

// The name to open for a port name: a spooler USB port name (USB001) becomes
// the library's name for the filter that lists that port number, a bare serial
// port (COM3, COM3:) gets 9600,N,8,1,N, anything else is passed as it is.
// Nothing when a spooler USB port name is not listed by either filter.
std::optional<std::wstring> LibraryPortName(const std::wstring& port, const UsbPortLists& usb);

// The status code of PT_PortStatus in words.
std::wstring StatusText(std::int32_t status);

// A printer's reply as text: printable ASCII as it is, every other byte as
// \xNN, so a reply never garbles the output.
std::wstring ReplyText(const std::string& reply);
// The model text the detection rules read: the reply's bytes up to the first
// zero byte as characters, leading underscores removed.
std::wstring ReplyModelText(const std::string& reply);
