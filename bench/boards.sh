# Sourced by the bench scripts: `boards_of BINARY` prints the boards that build can play,
# one a line, as the program itself names them when it refuses an unknown one.
boards_of() {
  "$1" --headless --autoplay --board ' ' 2>&1 >/dev/null | sed -n 's/.*the boards are //p' | tr ',' '\n' | tr -d ' '
}
