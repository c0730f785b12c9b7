# The game's lock (balonmano.lock in the game folder), judged and taken from
# the scripts as the game itself judges and takes it. Sourced by install.
#
# The game holds the lock through Qt's QLockFile, which writes five lines:
# the process id, the program's name, the host name, the machine id and the
# boot id. The game takes over a lock only when it is stale, and these
# functions call a lock stale on exactly the same signs, so that a script
# never refuses a folder that the game would open, nor takes one that a game
# is playing in:
#   - a lock from another machine is held: only that machine can tell;
#   - a lock taken before this machine's last boot is stale;
#   - so is one whose process id no process has, or whose process now runs
#     another program than the one the second line names;
#   - a file that cannot be read as such lines (empty, garbled) is held, as
#     the game never takes over what it cannot read.

# This machine's ids, read where Qt reads them.
gamelock_machine_id() {
  local file=/var/lib/dbus/machine-id
  [ -e "$file" ] || file=/usr/local/var/lib/dbus/machine-id
  head -c 32 -- "$file" 2>/dev/null || true
}

gamelock_boot_id() {
  local id
  id="$(head -c 36 /proc/sys/kernel/random/boot_id 2>/dev/null || true)"
  if ((${#id} == 36)); then printf '%s' "$id"; fi
}

# The program that process $1 runs, by its file name, as Qt reads it; a name
# no program has when the process cannot be looked at.
gamelock_program() {
  local exe
  exe="$(readlink "/proc/$1/exe" 2>/dev/null)" || exe=""
  if [ -z "$exe" ]; then
    printf '/ERROR/'
    return
  fi
  exe="${exe% (deleted)}"
  printf '%s' "${exe##*/}"
}

# Judges the lock file $1 into gamelock_verdict: "free" when there is none or
# it is stale; else who holds it: "here" (a live process of this machine),
# "elsewhere" (another machine) or "unreadable" (nobody can tell), since only
# for the last two may the player be told to delete the file. Succeeds when
# it is held.
gamelock_held() {
  local file="$1" pid="" name="" host="" machine="" boot="" ours
  gamelock_verdict=free
  [ -e "$file" ] || [ -L "$file" ] || return 1
  { IFS= read -r pid; IFS= read -r name; IFS= read -r host; IFS= read -r machine; IFS= read -r boot; } 2>/dev/null <"$file" || true
  # Qt reads the file as text, where a line may also end in "\r\n".
  pid="${pid%$'\r'}" name="${name%$'\r'}" host="${host%$'\r'}" machine="${machine%$'\r'}" boot="${boot%$'\r'}"
  gamelock_verdict=unreadable
  [[ "$pid" =~ ^[0-9]{1,18}$ ]] && ((10#$pid > 0)) || return 0
  pid=$((10#$pid))

  local same=1
  [ -z "$host" ] || [ "$host" = "$(uname -n)" ] || same=0
  if [ -n "$machine" ]; then
    ours="$(gamelock_machine_id)"
    if [ -n "$ours" ]; then
      [ "$ours" = "$machine" ] && same=1 || same=0
    fi
  fi
  gamelock_verdict=elsewhere
  ((same)) || return 0

  gamelock_verdict=free
  [ -z "$boot" ] || [ "$boot" = "$(gamelock_boot_id)" ] || return 1
  [ -d "/proc/$pid" ] || return 1
  [ "$(gamelock_program "$pid")" = "${name##*/}" ] || return 1
  gamelock_verdict=here
}

# Whether the lock file $1 could be taken now, as the game asks it at its
# start: its folder first, since the lock is a file of its own there, then
# the lock. Succeeds when it could; when it could not, gamelock_verdict says
# why: "unwritable" when its folder cannot be written, else who holds it.
gamelock_check() {
  local folder
  folder="$(dirname -- "$1")"
  if [ -d "$folder" ] && ! [ -w "$folder" ]; then
    gamelock_verdict=unwritable
    return 1
  fi
  ! gamelock_held "$1"
}

# Takes the lock file $1 for this script's own process, in the game's lines,
# so that a game started meanwhile meets its own "already open" box. The file
# is only ever created where there is none (noclobber); a stale one is first
# removed, under the same flock that a live game keeps on its lock.
# Succeeds once taken; fails with gamelock_verdict as gamelock_check leaves it.
gamelock_take() {
  local file="$1" lines _
  gamelock_check "$file" || return 1
  lines="$$"$'\n'"$(gamelock_program $$)"$'\n'"$(uname -n)"$'\n'"$(gamelock_machine_id)"$'\n'"$(gamelock_boot_id)"$'\n'
  for _ in 1 2 3; do
    if (set -C; printf '%s' "$lines" >"$file") 2>/dev/null; then
      return 0
    fi
    if ! [ -e "$file" ] && ! [ -L "$file" ]; then
      gamelock_verdict=unwritable
      return 1
    fi
    gamelock_held "$file" && return 1
    flock -n -- "$file" rm -f -- "$file" 2>/dev/null || true
  done
  # Stale each time, and still there: this user cannot remove it.
  gamelock_verdict=unwritable
  return 1
}

# Gives back a lock that gamelock_take took: only while it still names this process.
gamelock_release() {
  local file="$1" pid=""
  IFS= read -r pid 2>/dev/null <"$file" || true
  [ "$pid" != "$$" ] || rm -f -- "$file"
}
