/*
 * Checks GPD text with one hand-written pass: GpdScanner walks the text once, skipping *% comments
 * and quoted strings, and records each *Keyword: value entry with the brace depth it starts at. It
 * keeps open *Feature blocks on a stack and checks each block's options and default when its
 * closing brace arrives. CheckGpd then copies the scanner's brace and feature findings and reports
 * every *Include whose quoted name is not staged. It also builds a map of depth-zero entries and
 * requires six root keywords with well-formed values.
 */
#include "GpdCheck.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <regex>

namespace {

// Depth is the number of braces open where the entry starts; zero is the root of the file.
struct Entry {
  std::string Keyword;
  std::string Value;
  int Depth = 0;
};

// All-whitespace or empty text gives an empty string.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The text between the first pair of double quotes, if the value is quoted.
std::optional<std::string> Quoted(const std::string& value) {
  // An unterminated quote also gives nullopt, and anything after the closing quote is ignored, so
  // "A.DLL" x yields A.DLL.
  if (value.size() < 2 || value.front() != '"') return std::nullopt;
  const auto end = value.find('"', 1);
  if (end == std::string::npos) return std::nullopt;
  return value.substr(1, end - 1);
}

// Characters that may follow * in a keyword; a * followed by anything else is not an entry.
bool IsKeywordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '?'; }

// One feature block: its name, the options it defines and its default.
struct Feature {
  std::string Name;
  // The depth of the *Feature entry itself, one less than that of the options and default it owns.
  int Depth = 0;
  std::vector<std::string> Options;
  std::optional<std::string> Default;
};

class GpdScanner {
 public:
  explicit GpdScanner(const std::string& text) : text_(text) {}

  void Scan() {
    // Quoted strings are skipped whole so braces inside them, as in "Roll {80 mm}", never change
    // the depth.
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (text_.compare(at_, 2, "*%") == 0) {
        SkipLine();
      } else if (c == '"') {
        SkipString();
      } else if (c == '*' && at_ + 1 < text_.size() && IsKeywordChar(text_[at_ + 1])) {
        ReadEntry();
      } else if (c == '{') {
        Open();
      } else if (c == '}') {
        Close();
      } else {
        // Any other character, including one left over after ReadEntry, moves the scan on by one.
        ++at_;
      }
    }
    // Braces still open at the end give one finding with their count; a stray '}' is reported in
    // Close instead.
    if (depth_ > 0) findings_.push_back("unbalanced braces: " + std::to_string(depth_) + " left open");
  }

  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<std::string>& Findings() { return findings_; }

 private:
  void SkipLine() {
    const auto end = text_.find('\n', at_);
    at_ = end == std::string::npos ? text_.size() : end + 1;
  }
  void SkipString() {
    const auto end = text_.find('"', at_ + 1);
    // An unterminated string or comment consumes the rest of the text.
    at_ = end == std::string::npos ? text_.size() : end + 1;
  }

  // "*Keyword: value" up to the end of its line or a brace outside quotes.
  void ReadEntry() {
    std::size_t end = at_ + 1;
    while (end < text_.size() && IsKeywordChar(text_[end])) ++end;
    // The entry takes the depth at its start, before any brace on the same line is opened.
    Entry entry{text_.substr(at_ + 1, end - at_ - 1), "", depth_};
    while (end < text_.size() && (text_[end] == ' ' || text_[end] == '\t')) ++end;
    // Without a colon the entry keeps an empty value.
    if (end < text_.size() && text_[end] == ':') {
      std::size_t value = ++end;
      bool quoted = false;
      // Outside quotes the value stops at a brace or a *% comment, so '*Option: CUSTOMSIZE {
      // *Name: "Custom" }' yields CUSTOMSIZE and leaves the { for Scan to open.
      while (end < text_.size() && text_[end] != '\n' &&
             (quoted || (text_[end] != '{' && text_[end] != '}' && text_.compare(end, 2, "*%") != 0))) {
        if (text_[end] == '"') quoted = !quoted;
        ++end;
      }
      entry.Value = Trim(text_.substr(value, end - value));
    }
    // Scanning resumes at the terminator, so a brace that ended the value goes to Open or Close
    // next.
    at_ = end;
    Attach(entry);
    // Kept so Open can tell whether the next brace belongs to a *Feature entry.
    last_ = entry;
    entries_.push_back(std::move(entry));
  }

  void Attach(const Entry& entry) {
    // Only entries exactly one level inside the innermost open feature count; a later
    // *DefaultOption there replaces an earlier one.
    if (features_.empty() || features_.back().Depth + 1 != entry.Depth) return;
    if (entry.Keyword == "Option") features_.back().Options.push_back(entry.Value);
    if (entry.Keyword == "DefaultOption") features_.back().Default = entry.Value;
  }

  void Open() {
    ++depth_;
    ++at_;
    // A brace opens a feature only if the last entry before it was *Feature at the enclosing
    // depth; last_ is then cleared so a second brace just nests.
    if (last_ && last_->Keyword == "Feature" && last_->Depth == depth_ - 1) {
      features_.push_back({last_->Value, depth_ - 1, {}, std::nullopt});
    }
    last_.reset();
  }

  void Close() {
    ++at_;
    last_.reset();
    // A '}' at depth zero is reported and otherwise ignored, so the depth never goes negative.
    if (depth_ == 0) {
      findings_.push_back("unbalanced braces: a '}' closes nothing");
      return;
    }
    --depth_;
    // The innermost feature ends when the depth returns to its own, and is checked before it is
    // dropped.
    if (!features_.empty() && features_.back().Depth == depth_) {
      CheckFeature(features_.back());
      features_.pop_back();
    }
  }

  void CheckFeature(const Feature& feature) {
    if (!feature.Default) {
      findings_.push_back("feature " + feature.Name + " has no *DefaultOption");
    } else if (std::find(feature.Options.begin(), feature.Options.end(), *feature.Default) == feature.Options.end()) {
      findings_.push_back("feature " + feature.Name + ": default option " + *feature.Default + " is not defined");
    }
  }

  // Held by reference, so the scanner must not outlive the string it was built from.
  const std::string& text_;
  std::size_t at_ = 0;
  int depth_ = 0;
  std::optional<Entry> last_;
  std::vector<Entry> entries_;
  std::vector<Feature> features_;
  std::vector<std::string> findings_;
};

// Case is ignored by lowering both sides with tolower, byte by byte.
bool Staged(const std::string& name, const std::vector<std::string>& stagedFiles) {
  return std::any_of(stagedFiles.begin(), stagedFiles.end(),
                     [&](const std::string& staged) { return Lower(staged) == Lower(name); });
}

// Whether a root value is what its keyword needs.
std::optional<std::string> RootValueFault(const std::string& keyword, const std::string& value,
                                          const std::string& fileName, const std::vector<std::string>& stagedFiles) {
  const std::optional<std::string> text = Quoted(value);
  // An unquoted value gives nullopt, which also compares unequal to "1.0" and fails.
  if (keyword == "GPDSpecVersion" && text != std::optional<std::string>("1.0")) return "is not \"1.0\"";
  // Example: "m.gpd" matches fileName M.GPD because both lower to m.gpd.
  if (keyword == "GPDFileName" && (!text || Lower(*text) != Lower(fileName))) return "does not name " + fileName;
  if (keyword == "ModelName" && (!text || text->empty())) return "is not a quoted name";
  if (keyword == "ResourceDLL" && (!text || !Staged(*text, stagedFiles))) return "names no file the model stages";
  // PrinterType is compared unquoted and case-sensitive, so "SERIAL" in quotes fails.
  if (keyword == "PrinterType" && value != "PAGE" && value != "SERIAL" && value != "TTY") {
    return "is not PAGE, SERIAL or TTY";
  }
  // Each number must start with 1 to 9, so PAIR(0, 203) and PAIR(203) fail, while spaces around
  // numbers and comma are allowed.
  static const std::regex pair(R"(PAIR\(\s*([1-9][0-9]*)\s*,\s*([1-9][0-9]*)\s*\))");
  if (keyword == "MasterUnits" && !std::regex_match(value, pair)) return "is not a PAIR of positive numbers";
  return std::nullopt;
}

}  // namespace

std::vector<std::string> CheckGpd(const std::string& text, const std::string& fileName,
                                  const std::vector<std::string>& stagedFiles) {
  GpdScanner scanner(text);
  scanner.Scan();
  std::vector<std::string> findings = scanner.Findings();
  std::map<std::string, std::string> root;
  for (const Entry& entry : scanner.Entries()) {
    // emplace keeps the first root entry of each keyword; later duplicates are not checked.
    if (entry.Depth == 0) root.emplace(entry.Keyword, entry.Value);
    // Includes are checked at every depth, not only at the root.
    if (entry.Keyword != "Include") continue;
    const std::optional<std::string> included = Quoted(entry.Value);
    if (!included || !Staged(*included, stagedFiles)) findings.push_back("*Include " + entry.Value + " is not staged");
  }
  for (const char* keyword : {"GPDSpecVersion", "GPDFileName", "ModelName", "MasterUnits", "ResourceDLL",
                              "PrinterType"}) {
    const auto it = root.find(keyword);
    if (it == root.end()) {
      findings.push_back(std::string("*") + keyword + " is missing");
    } else if (const auto fault = RootValueFault(keyword, it->second, fileName, stagedFiles)) {
      findings.push_back(std::string("*") + keyword + " " + *fault);
    }
  }
  return findings;
}
