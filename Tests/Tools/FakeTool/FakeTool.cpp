// orvfaketool: a program whose behaviour the test chooses on its command line.
// Options run in the order given; the first argument that is not an option
// (and everything after "--") is left alone, so it can be checked with --dump.
//
//   --out TEXT            print TEXT and a line break to standard output
//   --err TEXT            print TEXT and a line break to standard error
//   --raw TEXT            print TEXT as it stands to standard output; \r, \n, \t
//                         and \\ in it are turned into those characters
//   --bytes HEX           write the bytes given in hexadecimal ("c3a9") to standard output
//   --lines N             print N lines "line 1" ... "line N" to standard output
//   --sleep MS            sleep MS milliseconds
//   --dump FILE           write the working folder, then every argument after
//                         the program name, one a line, to FILE
//   --cat                 copy standard input to standard output
//   --ignore-term         ignore SIGTERM from here on
//   --spawn-sleeper MS PIDFILE
//                         start a child (same process group, same output) that
//                         sleeps MS milliseconds; its process id goes to PIDFILE
//   --exit N              exit at once with code N
//
// Without --exit the tool exits with 0.
#include <sys/types.h>
#include <time.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void SleepMs(long ms) {
  if (ms <= 0) return;
  struct timespec ts {
    ms / 1000, (ms % 1000) * 1000000L
  };
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

std::string Unescape(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p != '\\' || !p[1]) {
      out += *p;
      continue;
    }
    ++p;
    switch (*p) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      default: out += *p; break;
    }
  }
  return out;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

bool Need(int i, int count, int argc, const char* option) {
  if (i + count < argc) return true;
  std::fprintf(stderr, "orvfaketool: %s needs %d value(s)\n", option, count);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string opt = argv[i];
    if (opt == "--") break;
    if (opt == "--out" && Need(i, 1, argc, argv[i])) {
      std::fprintf(stdout, "%s\n", argv[++i]);
      std::fflush(stdout);
    } else if (opt == "--err" && Need(i, 1, argc, argv[i])) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", argv[++i]);
      std::fflush(stderr);
    } else if (opt == "--raw" && Need(i, 1, argc, argv[i])) {
      const std::string text = Unescape(argv[++i]);
      std::fwrite(text.data(), 1, text.size(), stdout);
      std::fflush(stdout);
    } else if (opt == "--bytes" && Need(i, 1, argc, argv[i])) {
      const char* hex = argv[++i];
      for (size_t k = 0; hex[k] && hex[k + 1]; k += 2) std::fputc(Hex(hex[k]) * 16 + Hex(hex[k + 1]), stdout);
      std::fflush(stdout);
    } else if (opt == "--lines" && Need(i, 1, argc, argv[i])) {
      const long n = std::atol(argv[++i]);
      for (long k = 1; k <= n; ++k) std::fprintf(stdout, "line %ld\n", k);
      std::fflush(stdout);
    } else if (opt == "--sleep" && Need(i, 1, argc, argv[i])) {
      SleepMs(std::atol(argv[++i]));
    } else if (opt == "--dump" && Need(i, 1, argc, argv[i])) {
      FILE* f = std::fopen(argv[++i], "w");
      if (!f) return 3;
      char cwd[4096];
      std::fprintf(f, "%s\n", getcwd(cwd, sizeof cwd) ? cwd : "");
      for (int k = 1; k < argc; ++k) std::fprintf(f, "%s\n", argv[k]);
      std::fclose(f);
    } else if (opt == "--cat") {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) std::fwrite(buf, 1, n, stdout);
      std::fflush(stdout);
    } else if (opt == "--ignore-term") {
      std::signal(SIGTERM, SIG_IGN);
    } else if (opt == "--spawn-sleeper" && Need(i, 2, argc, argv[i])) {
      const long ms = std::atol(argv[++i]);
      const char* pidFile = argv[++i];
      std::fflush(stdout);
      const pid_t pid = fork();
      if (pid == 0) {
        SleepMs(ms);
        _exit(0);
      }
      FILE* f = std::fopen(pidFile, "w");
      if (!f) return 3;
      std::fprintf(f, "%d\n", static_cast<int>(pid));
      std::fclose(f);
    } else if (opt == "--exit" && Need(i, 1, argc, argv[i])) {
      std::fflush(stdout);
      return std::atoi(argv[++i]);
    } else {
      break;
    }
  }
  return 0;
}
