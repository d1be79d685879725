#!/usr/bin/env bash
# Writes a framework tree for Debian's Mono under the Windows tool names:
#   dotnet-mono-tree.sh ROOT   (ROOT/v4.0/{Framework,Framework64,SDK,SDK64})
# Point ORV_DOTNET_ROOT at ROOT. Both architectures get the same wrappers.
set -euo pipefail
root=${1:?usage: dotnet-mono-tree.sh ROOT}
for tool in mcs xbuild resgen al sn gacutil ilasm mono; do
  command -v "$tool" >/dev/null || { echo "dotnet-mono-tree.sh: $tool is missing (bash scripts/setup.sh installs Mono)" >&2; exit 1; }
done

wrap() {  # folder name command
  local file="$1/$2"
  printf '#!/bin/sh\nexec %s "$@"\n' "$3" > "$file"
  chmod 755 "$file"
}

for leaf in Framework Framework64 SDK SDK64; do
  dir="$root/v4.0/$leaf"
  mkdir -p "$dir"
  wrap "$dir" csc.exe "$(command -v mcs)"
  wrap "$dir" resgen.exe "$(command -v resgen)"
  wrap "$dir" al.exe "$(command -v al)"
  wrap "$dir" sn.exe "$(command -v sn)"
  wrap "$dir" gacutil.exe "$(command -v gacutil)"
  wrap "$dir" ilasm.exe "$(command -v ilasm)"
  # xbuild refuses /nr:false and /m[:N] ("Too many project files specified"); it
  # always builds on one node and reuses none, which is what they would ask for.
  cat > "$dir/msbuild.exe" <<SH
#!/bin/sh
for a in "\$@"; do
  shift
  case "\$a" in
    [/-][nN][rR]:[fF][aA][lL][sS][eE]|[/-][mM]|[/-][mM]:*|[/-][mM][aA][xX][cC][pP][uU][cC][oO][uU][nN][tT]|[/-][mM][aA][xX][cC][pP][uU][cC][oO][uU][nN][tT]:*) ;;
    *) set -- "\$@" "\$a" ;;
  esac
done
exec $(command -v xbuild) "\$@"
SH
  chmod 755 "$dir/msbuild.exe"
done
echo "$root/v4.0"
