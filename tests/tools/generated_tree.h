// What the generator's tests share: the generated tree, made once per test process, and the
// small edits and joins their damage tables use.
#pragma once

#include <string>
#include <vector>

class temp_folder_class;

// A generated tree at `tmp / name`: what the generator writes, copied from the tree the build
// generated, since a run takes seconds (many more under the sanitizers) and a copy holds the same
// bytes. A test of the generator's own determinism runs it itself and compares.
std::string TOOLS_generated_tree(const temp_folder_class& tmp, const char* name = "Corvessa");

// The faults of a verify pass, one per line, for a readable failure message.
std::string TOOLS_joined(const std::vector<std::string>& faults);

// Replaces the first line after the file's first line that starts with `start` by
// `replacement`, or drops it when the replacement is empty.
void TOOLS_edit_line(const std::string& path, const std::string& start,
                     const std::string& replacement);
