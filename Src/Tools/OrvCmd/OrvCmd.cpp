// orvcmd: the command interpreter the host names in DOSCMD.
//
//   orvcmd /c COMMAND...     runs COMMAND with /bin/sh -c and exits with its code
//
// "/C" is accepted too, and the switches /S, /Q and /D before it are ignored.
// The command arrives either as one argument holding "/c" and the command text
// (how the host starts it, so quoting reaches the shell untouched) or as
// separate arguments, which are joined with blanks, arguments holding a blank
// put back in double quotes.
//
// A batch file given by name runs with sh as a user expects: when the first
// word ends in .bat or .cmd, or names an existing file that is not
// executable, it is run as "/bin/sh FILE"; an executable file in the current
// folder given without a folder runs as "./FILE".
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool IsSwitch(const char* arg, char letter) {
  return arg[0] == '/' && (arg[1] == letter || arg[1] == letter - 'a' + 'A') && arg[2] == '\0';
}

bool HasBlank(const std::string& s) { return s.find_first_of(" \t") != std::string::npos; }

std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool EndsWithNoCase(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() > n && strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

// Rewrites the command when its first word is a batch file or a file in the
// current folder; other commands go to the shell as they are.
std::string Prepare(const std::string& command) {
  size_t i = command.find_first_not_of(" \t");
  if (i == std::string::npos) return command;
  std::string word;
  size_t end;
  if (command[i] == '"') {
    end = command.find('"', i + 1);
    if (end == std::string::npos) return command;
    word = command.substr(i + 1, end - i - 1);
    ++end;
  } else {
    end = command.find_first_of(" \t", i);
    if (end == std::string::npos) end = command.size();
    word = command.substr(i, end - i);
  }
  if (word.empty()) return command;
  const std::string rest = command.substr(end);
  struct stat st {};
  const bool isFile = ::stat(word.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  const bool batch = EndsWithNoCase(word, ".bat") || EndsWithNoCase(word, ".cmd");
  if (batch || (isFile && ::access(word.c_str(), X_OK) != 0)) return "/bin/sh " + ShellQuote(word) + rest;
  if (isFile && word.find('/') == std::string::npos) return ShellQuote("./" + word) + rest;
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  while (first < argc && (IsSwitch(argv[first], 's') || IsSwitch(argv[first], 'q') || IsSwitch(argv[first], 'd')))
    ++first;

  std::string command;
  if (first < argc && IsSwitch(argv[first], 'c')) {
    for (int i = first + 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (i > first + 1) command += ' ';
      // A lone argument is the command text itself; among several, one with
      // a blank was a quoted word.
      command += (argc - first > 2 && HasBlank(arg)) ? "\"" + arg + "\"" : arg;
    }
  } else if (first < argc && (argv[first][0] == '/') && (argv[first][1] == 'c' || argv[first][1] == 'C') &&
             (argv[first][2] == ' ' || argv[first][2] == '\t')) {
    command = argv[first] + 3;
  } else {
    std::fprintf(stderr, "usage: orvcmd /c COMMAND\n");
    return 1;
  }

  const std::string prepared = Prepare(command);
  ::execl("/bin/sh", "sh", "-c", prepared.c_str(), static_cast<char*>(nullptr));
  std::fprintf(stderr, "orvcmd: cannot run /bin/sh: %s\n", std::strerror(errno));
  return 127;
}
