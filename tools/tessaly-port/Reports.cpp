/*
 * Turns each command's findings into either plain text or a single JSON object followed by a
 * newline. Every JSON form is built with JsonWriter, with keys in a fixed order. One shared helper
 * writes a printer's identity members, so the ports, identify and discover outputs agree. The text
 * forms use TextTable for aligned rows, with the same reply and model cells.
 */
#include "Reports.h"

#include "JsonWriter.h"
#include "TextTable.h"
#include "detect/DetectedModel.h"

namespace {

std::wstring Or(const std::wstring& text, const wchar_t* none) { return text.empty() ? none : text; }

std::wstring ReplyCell(const PrinterIdentity& identity) {
  return identity.Answered ? ReplyText(identity.Reply) : L"(no reply)";
}

std::wstring ModelCell(const PrinterIdentity& identity) {
  if (!identity.Answered) return L"-";
  // An answer that no catalogue model matches still shows its description, as in (not in
  // catalogue) (Thermal 80 mm).
  return Or(identity.Model, L"(not in catalogue)") + L" (" + identity.Description + L")";
}

void IdentityMembers(JsonWriter& json, const PrinterIdentity& identity) {
  json.Key(L"answered").Bool(identity.Answered);
  json.Key(L"reply");
  // Either branch appends its value right after the key: reply and description are null when
  // nothing answered, and model is null whenever no catalogue model matched.
  identity.Answered ? json.String(ReplyText(identity.Reply)) : json.Null();
  json.Key(L"model");
  identity.Model.empty() ? json.Null() : json.String(identity.Model);
  json.Key(L"description");
  identity.Answered ? json.String(identity.Description) : json.Null();
}

std::wstring PortsJson(const PortsReport& report) {
  JsonWriter json;
  // Each Begin here is matched by an End further down, so serial, usb and queues stay members of
  // one object.
  json.BeginObject().Key(L"serial").BeginArray();
  for (const auto& name : report.Serial) json.String(name);
  json.EndArray().Key(L"usb").BeginArray();
  for (const auto& usb : report.Usb) {
    json.BeginObject().Key(L"port").String(UsbSpoolerPortName(usb.Number));
    json.Key(L"number").Number(usb.Number).Key(L"filter").String(UsbFilterText(usb.Filter));
    json.Key(L"opened").Bool(usb.Opened);
    IdentityMembers(json, usb.Identity);
    json.EndObject();
  }
  json.EndArray().Key(L"queues").BeginArray();
  for (const auto& queue : report.Queues) {
    json.BeginObject().Key(L"name").String(queue.Name).Key(L"port").String(queue.Port);
    json.Key(L"driver").String(queue.Driver).Key(L"default").Bool(queue.Default).EndObject();
  }
  json.EndArray().EndObject();
  return json.Text() + L"\n";
}

// A titled section: its table, or "none" when it has no rows.
std::wstring Section(const std::wstring& title, const TextTable& table, bool empty) {
  return empty ? title + L": none\n" : title + L"\n" + table.Text();
}

std::wstring PortsTable(const PortsReport& report) {
  std::wstring serial;
  for (const auto& name : report.Serial) serial += L" " + name;
  // Each serial name gets a leading space, so the line reads Serial ports: COM1 COM3, or Serial
  // ports: none.
  std::wstring text = L"Serial ports:" + (serial.empty() ? L" none" : serial) + L"\n\n";
  TextTable usb({L"PORT", L"FILTER", L"REPLY", L"MODEL"});
  for (const auto& printer : report.Usb)
    usb.AddRow({UsbSpoolerPortName(printer.Number), UsbFilterText(printer.Filter),
                printer.Opened ? ReplyCell(printer.Identity) : L"(does not open)", ModelCell(printer.Identity)});
  text += Section(L"USB printers", usb, report.Usb.empty()) + L"\n";
  TextTable queues({L"NAME", L"PORT", L"DRIVER", L"DEFAULT"});
  for (const auto& queue : report.Queues)
    queues.AddRow({queue.Name, queue.Port, queue.Driver, queue.Default ? L"yes" : L""});
  return text + Section(L"Queues", queues, report.Queues.empty());
}

}  // namespace

PrinterIdentity IdentifyReply(const PrintObjectArray& catalog, const std::string& reply) {
  PrinterIdentity identity;
  identity.Answered = true;
  identity.Reply = reply;
  const std::wstring model = ReplyModelText(reply);
  if (const ModelEntry* entry = DetectedModel(catalog, model)) identity.Model = entry->Name;
  // The description comes from the model text whether or not the catalogue has a model for it.
  identity.Description = DescribeModel(model);
  return identity;
}

std::wstring PortsText(const PortsReport& report, bool json) { return json ? PortsJson(report) : PortsTable(report); }

std::wstring IdentifyText(const std::wstring& port, const PrinterIdentity& identity, bool json) {
  if (json) {
    JsonWriter out;
    out.BeginObject().Key(L"port").String(port);
    IdentityMembers(out, identity);
    return out.EndObject().Text() + L"\n";
  }
  // The labels are padded to one width so that the three values line up.
  return L"Port:   " + port + L"\nReply:  " + ReplyCell(identity) + L"\nModel:  " + ModelCell(identity) + L"\n";
}

std::wstring StatusReportText(const std::wstring& port, std::int32_t status, bool json) {
  if (json) {
    JsonWriter out;
    out.BeginObject().Key(L"port").String(port).Key(L"status").Number(status).Key(L"text").String(StatusText(status));
    return out.EndObject().Text() + L"\n";
  }
  // For status 3 this reads COM3: ready (status 3).
  return port + L": " + StatusText(status) + L" (status " + std::to_wstring(status) + L")\n";
}

std::wstring SendText(const std::wstring& port, const std::wstring& what, const SendTally& tally, bool json) {
  if (json) {
    JsonWriter out;
    out.BeginObject().Key(L"port").String(port).Key(L"data").String(what);
    // The unsigned 64-bit counts are written as signed 64-bit JSON numbers.
    out.Key(L"size").Number(static_cast<std::int64_t>(tally.Total()));
    out.Key(L"written").Number(static_cast<std::int64_t>(tally.Written())).Key(L"complete").Bool(tally.Complete());
    out.Key(L"error");
    // error is null after a complete send; otherwise it holds the same account as the text form.
    tally.Complete() ? out.Null() : out.String(SendFailureText(tally));
    return out.EndObject().Text() + L"\n";
  }
  if (!tally.Complete()) return port + L": " + what + L": " + SendFailureText(tally) + L"\n";
  return port + L": " + what + L": " + std::to_wstring(tally.Written()) + L" bytes written\n";
}

std::wstring DiscoverText(const DiscoverReport& report, bool json) {
  if (json) {
    JsonWriter out;
    out.BeginObject().Key(L"ranges").BeginArray();
    for (const auto& range : report.Ranges) out.String(range);
    out.EndArray().Key(L"port").Number(report.Port).Key(L"scanned").Number(report.Scanned);
    out.Key(L"printers").BeginArray();
    for (const auto& printer : report.Printers) {
      out.BeginObject().Key(L"address").String(printer.Address);
      IdentityMembers(out, printer.Identity);
      out.EndObject();
    }
    return out.EndArray().EndObject().Text() + L"\n";
  }
  TextTable table({L"ADDRESS", L"REPLY", L"MODEL"});
  for (const auto& printer : report.Printers)
    table.AddRow({printer.Address + L":" + std::to_wstring(report.Port), ReplyCell(printer.Identity),
                  ModelCell(printer.Identity)});
  // The summary counts every scanned address against the rows below, as in 254 addresses scanned,
  // 2 accepted on port 9100.
  return std::to_wstring(report.Scanned) + L" addresses scanned, " + std::to_wstring(report.Printers.size()) +
         L" accepted on port " + std::to_wstring(report.Port) + L"\n" + table.Text();
}

std::wstring RemoveText(const RemoveReport& report, bool json) {
  const RemovalPlan& plan = report.Plan;
  if (json) {
    JsonWriter out;
    out.BeginObject().Key(L"queue").String(plan.Queue).Key(L"removed").Bool(true);
    out.Key(L"driver");
    plan.Driver.empty() ? out.Null() : out.String(plan.Driver);
    out.Key(L"driverRemoved").Bool(report.DriverRemoved).Key(L"driverKeptFor");
    plan.DriverKeptFor.empty() ? out.Null() : out.String(plan.DriverKeptFor);
    return out.EndObject().Text() + L"\n";
  }
  std::wstring text = L"Queue '" + plan.Queue + L"' removed\n";
  // The driver line appears only when the driver was actually removed; a driver kept for another
  // queue gets its own line instead.
  if (report.DriverRemoved) text += L"Driver '" + plan.Driver + L"' removed\n";
  if (!plan.DriverKeptFor.empty()) text += L"Driver kept: queue '" + plan.DriverKeptFor + L"' still uses it\n";
  return text;
}

std::wstring ErrorJson(const std::wstring& message, int exitCode) {
  JsonWriter out;
  // Gives one object such as {"error":"...","exit":2}.
  out.BeginObject().Key(L"error").String(message).Key(L"exit").Number(exitCode);
  return out.EndObject().Text() + L"\n";
}
