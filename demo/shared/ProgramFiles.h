#pragma once
// Where the programs find their files, run from the build folder or installed. An installed program
// finds them under its prefix (the folder above its bin folder, wherever the prefix was moved), never
// in the build folder it was built in; the build folder's programs, tests and benches find the same
// layout there.
#include <QString>

namespace ProgramFiles {

// Whether the running program lies inside the build folder it was built in (else it is installed).
bool InBuildTree();

// The programs' run-time data: <prefix>/share/classificacao installed, <build folder>/share/classificacao
// in the build tree. It holds the demo's SQL scripts (sql/); whatever else the programs read at run
// time goes there too.
QString DataFolder();

// The plug-in talma-host loads by default: libclassificacao.so.1 in <prefix>/lib/<architecture>
// installed, in the build folder in the build tree.
QString Plugin();

} // namespace ProgramFiles
