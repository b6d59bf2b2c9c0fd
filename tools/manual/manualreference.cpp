// vardelo-manual TEMPLATE CLI OUT: the manual with its reference filled in from the program itself,
// so that it cannot drift: the search parameters and the other settings from their tables, and every
// vardelo-cli subcommand from the help that CLI prints. Run by the build; exits 1 on any fault.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "settings/searchparametertable.h"
#include "settings/settingsreference.h"
#include "tile/tilesettings.h"

namespace {

using namespace vardelo;

// The tables hold Latin-1 bytes (the degree sign); the page is UTF-8.
std::string Html(std::string_view text, bool latin1) {
  // Escapes the four characters HTML markup needs, and with latin1 set turns each byte of 0x80 or
  // above into its two-byte UTF-8 form: 0xE9 becomes 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29).
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (latin1 && byte >= 0x80) {
          out += static_cast<char>(0xC0 | (byte >> 6));
          out += static_cast<char>(0x80 | (byte & 0x3F));
        } else {
          out += c;
        }
    }
  }
  return out;
}
// The one-argument form is for the settings tables, which hold Latin-1; the CLI's help is passed
// with latin1 false so its bytes are copied unchanged.
std::string Html(std::string_view text) { return Html(text, true); }

// Fixed-point text with `decimals` places after the point, e.g. Number(37, 1) gives "37.0" and 0
// decimals gives no point.
std::string Number(double value, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Only spaces are trimmed; a text of nothing but spaces gives an empty string.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// "Melting temperature" for a lone field; "(low)" and "(high)" for the two fields of a range.
std::vector<std::string> PanelLabels() {
  const auto& table = paramtable::kSearchParameterTable;
  std::vector<std::string> labels(table.size());
  // A row with a caption starts a group and the captionless rows after it belong to it; each row's
  // label joins its own trimmed Group with the first row's Caption.
  for (std::size_t first = 0; first < table.size();) {
    std::size_t end = first + 1;
    while (end < table.size() && table[end].Caption.empty()) ++end;
    std::vector<std::size_t> fields;
    for (std::size_t i = first; i < end; ++i)
      if (table[i].IsNumeric()) fields.push_back(i);
    for (std::size_t i = first; i < end; ++i) {
      labels[i] = Html(Trimmed(table[i].Group)) + ": " + Html(table[first].Caption);
      // Only a group with exactly two numeric rows is a range: a captioned numeric row followed by
      // one captionless numeric row gets "(low)" and "(high)", while one or three numeric rows get
      // no suffix.
      if (fields.size() == 2 && i == fields[0]) labels[i] += " (low)";
      if (fields.size() == 2 && i == fields[1]) labels[i] += " (high)";
    }
    first = end;
  }
  return labels;
}

std::string SearchParameters() {
  std::ostringstream out;
  out << "<table>\n<tr><th>Key</th><th>Section</th><th>Panel</th><th>When missing</th><th>Bounds</th>"
         "<th>Unit</th></tr>\n";
  const std::vector<std::string> labels = PanelLabels();
  for (std::size_t i = 0; i < paramtable::kSearchParameterTable.size(); ++i) {
    const TParamInfo& row = paramtable::kSearchParameterTable[i];
    std::string bounds = "0 or 1";
    if (row.IsNumeric()) {
      bounds = Number(row.Low, row.Decimals) + " to " +
               (row.BoundedByRange ? std::string("the sequence length") : Number(row.High, row.Decimals));
    } else if (row.Kind == TParamKind::Choice) {
      bounds = "0 or 1 (one of the two region choices)";
    }
    // A non-numeric default is printed with no decimals, as 0 or 1.
    out << "<tr><td><code>" << Html(row.Key) << "</code></td><td>" << Html(row.Section) << "</td><td>"
        << labels[i] << "</td><td>" << Number(row.Default, row.IsNumeric() ? row.Decimals : 0) << "</td><td>"
        << bounds << "</td><td>" << Html(row.Unit) << "</td></tr>\n";
  }
  out << "</table>\n";
  return out.str();
}

std::string OtherSettings() {
  std::ostringstream out;
  out << "<table>\n<tr><th>Section</th><th>Key</th><th>When missing</th><th>Meaning</th></tr>\n";
  std::vector<settings::TSettingReference> rows = settings::SettingsReference();
  for (auto& row : TileSettingsReference()) rows.push_back(std::move(row));
  for (const auto& row : rows) {
    out << "<tr><td>" << Html(row.Section) << "</td><td><code>" << Html(row.Key) << "</code></td><td><code>"
        << Html(row.Default) << "</code></td><td>" << Html(row.Meaning) << "</td></tr>\n";
  }
  out << "</table>\n";
  return out.str();
}

std::string Quoted(std::string_view text) {
  std::string out = "'";
  // Each single quote closes the quoting, adds an escaped quote and reopens it: a'b becomes
  // 'a'\''b'.
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The help text of `cli` with `arguments`, the program's path shown as its name.
bool Help(const std::string& cli, const std::string& arguments, std::string& text) {
  // Only the program's path is quoted; the arguments are subcommand names taken from its own help.
  // Standard error is merged so help written there is read too.
  FILE* pipe = popen((Quoted(cli) + " " + arguments + " --help 2>&1").c_str(), "r");
  if (!pipe) return false;
  text.clear();
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  // A nonzero exit status fails the call, so every --help must exit with 0.
  if (pclose(pipe) != 0) return false;
  // Every occurrence of the given path is replaced, so the page never shows the path the build
  // ran.
  for (size_t at; (at = text.find(cli)) != std::string::npos;) text.replace(at, cli.size(), "vardelo-cli");
  return true;
}

// The names CLI11 lists under "Subcommands:", in its order.
std::vector<std::string> Subcommands(const std::string& help) {
  std::vector<std::string> names;
  std::istringstream lines(help);
  bool listing = false;
  // Listing starts at the line beginning "Subcommands:"; a name line starts with exactly two
  // spaces and the name runs to the next space, so "  tile  Walk" gives "tile"; the first blank
  // line after a name ends the list.
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Subcommands:", 0) == 0) {
      listing = true;
    } else if (listing && line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ') {
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    } else if (listing && line.empty() && !names.empty()) {
      break;
    }
  }
  return names;
}

bool CommandLine(const std::string& cli, std::string& toc, std::string& reference) {
  std::string overview;
  if (!Help(cli, "", overview)) return false;
  const std::vector<std::string> names = Subcommands(overview);
  // A help with no subcommands is a fault, as is any failing subcommand help; toc and reference
  // are only assigned once every help was read.
  if (names.empty()) return false;
  std::ostringstream list, sections;
  list << "<ul>\n";
  sections << "<pre class=\"help\">" << Html(overview, false) << "</pre>\n";
  for (const std::string& name : names) {
    std::string help;
    if (!Help(cli, name, help)) return false;
    // Each command's help repeats the program's footer; the overview above shows it once.
    help = help.substr(0, help.find("\nRun 'vardelo-cli COMMAND"));
    list << "<li><a href=\"#cli-" << name << "\">" << name << "</a></li>\n";
    sections << "<section id=\"cli-" << name << "\">\n<h4>vardelo-cli " << name
             << "</h4>\n<pre class=\"help\">" << Html(help, false) << "</pre>\n</section>\n";
  }
  list << "</ul>\n";
  toc = list.str();
  reference = sections.str();
  return true;
}

bool Replace(std::string& page, std::string_view marker, const std::string& text) {
  const std::string tag = "<!--@" + std::string(marker) + "@-->";
  const auto at = page.find(tag);
  if (at == std::string::npos) {
    std::cerr << "vardelo-manual: the template has no " << tag << "\n";
    return false;
  }
  page.replace(at, tag.size(), text);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vardelo-manual TEMPLATE VARDELO-CLI OUT\n";
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream page;
  page << in.rdbuf();
  if (!in) {
    std::cerr << "vardelo-manual: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string text = page.str();
  std::string toc, reference;
  // The help is gathered before any marker is replaced, so a missing marker and a failing CLI both
  // stop before OUT is written.
  if (!CommandLine(argv[2], toc, reference)) {
    std::cerr << "vardelo-manual: cannot read the help of " << argv[2] << "\n";
    return 1;
  }
  // Evaluation stops at the first missing marker, whose name Replace has already printed.
  if (!Replace(text, "SEARCH_PARAMETERS", SearchParameters()) ||
      !Replace(text, "SETTINGS", OtherSettings()) || !Replace(text, "CLI_TOC", toc) ||
      !Replace(text, "CLI_REFERENCE", reference))
    return 1;
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // Checked after close so that a failed final flush is reported too.
  if (!out) {
    std::cerr << "vardelo-manual: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
