#pragma once

#include <string>

#include "document/fileformats.h"

namespace vardelo {

class IniFile;
class TPrimerMolInfo;
class TSearchParameters;

// How a document's search is set up, the same for the document window and the command line: the
// analysis values and parameters of Config.ini, a project's own parameters over them, and a project
// saved with its parameters. Floats are read and written with `decimalSeparator`.

// The analysis values of Config.ini a document computes with (the window keeps the colours).
void ApplyAnalysisSettings(const IniFile& config, TPrimerMolInfo& document, char decimalSeparator = '.');

// Config.ini's parameters, bounded by the document's sequence: a window's new sequence, and the start
// of a command-line search.
void LoadConfigParameters(TSearchParameters& params, const IniFile& config, const TPrimerMolInfo& document,
                          char decimalSeparator = '.');
// A project just opened, after LoadConfigParameters: the ranges anew from its sequence, then the
// project's own parameter sections.
void LoadProjectParameters(TSearchParameters& params, const TPrimerMolInfo& project,
                           char decimalSeparator = '.');
// The Reset button: Config.ini, a project's own sections over them, the range bound, and for a project
// the ranges anew.
void ResetParameters(TSearchParameters& params, const IniFile& config, const TPrimerMolInfo& document,
                     char decimalSeparator = '.');

// Whether saving `document` to `path` writes the parameters too: a project with a sequence.
bool SavesParameters(const TPrimerMolInfo& document, const std::string& path);
// Saves `document` to `path`; a project gets the parameter sections before the document's own, in one
// write. Throws TFileError, leaving the old file as it was.
void SaveDocument(TPrimerMolInfo& document, const TSearchParameters& params, const std::string& path,
                  char decimalSeparator = '.');

}  // namespace vardelo
