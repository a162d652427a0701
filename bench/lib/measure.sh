# What every benchmark is made of. scripts/bench sources this, then each bench/NAME.sh in an empty
# directory, with the kit's programs on the PATH and the repository in $root.

row_format='| %-46s | %8s | %8s | %7s | %-32s | %8s | %8s | %8s | %8s | %8s | %8s | %8s |\n'

print_heading() {
  printf "$row_format" job time memory faults peer time memory speed-up floor "to floor" plain \
    "to plain"
  printf "$row_format" - - - - - - - - - - - - | tr ' ' -
}

# measure COMMAND...: runs the commands in turn, one after the other, for several rounds, so that a
# change in the machine's speed falls on each of them alike. Sets best[K] to the best wall time of
# the K-th command, in microseconds, most[K] to the largest resident size, in KiB, of any one of its
# processes, and faults[K] to the fewest page faults of a run.
measure() {
  local run k elapsed peak count
  best=() most=() faults=()
  for ((run = 0; run < ${RUNS:-5}; run++)); do
    for ((k = 1; k <= $#; k++)); do
      if ! timed result.txt "${!k}" >output.txt 2>&1; then
        echo "failed: ${!k}" >&2
        cat output.txt >&2
        exit 1
      fi
      read -r elapsed peak count <result.txt
      if [[ -z ${best[k]:-} ]] || ((elapsed < best[k])); then best[k]=$elapsed; fi
      if [[ -z ${most[k]:-} ]] || ((peak > most[k])); then most[k]=$peak; fi
      if [[ -z ${faults[k]:-} ]] || ((count < faults[k])); then faults[k]=$count; fi
    done
  done
}

# peer [LABEL COMMAND]: what the following jobs are compared with, a program of other work that
# does the same job. Each job measures it again, in turn with itself. Without arguments, the jobs
# that follow have no peer. A peer without a command is a time set in $peer_micros.
peer() {
  peer_label=${1:-} peer_command=${2:-} peer_micros='' peer_peak=''
}

# job LABEL COMMAND [FLOOR [PLAIN]]: measures one of ours, in turn with the peer and, if given, the
# floor and the plain way. The floor does only what no program can skip for the job: it reads the
# same input and writes as many bytes, and so it is always the faster. The plain way does the job's
# reading and writing of numbers with the standard library. Prints the job's row, with how many
# times the time of each the job takes.
job() {
  local commands=("$2") floor_micros='' plain_micros=''
  (($# > 2)) && commands+=("$3")
  (($# > 3)) && commands+=("$4")
  [[ -n ${peer_command:-} ]] && commands+=("$peer_command")
  measure "${commands[@]}"
  (($# > 2)) && floor_micros=${best[2]}
  (($# > 3)) && plain_micros=${best[3]}
  if [[ -n ${peer_command:-} ]]; then
    peer_micros=${best[${#commands[@]}]} peer_peak=${most[${#commands[@]}]}
  fi
  job_micros=${best[1]} job_faults=${faults[1]}
  awk -v row="$row_format" -v job="$1" -v time="${best[1]}" -v memory="${most[1]}" \
    -v faults="${faults[1]}" -v peer="${peer_label:-}" -v peer_time="${peer_micros:-}" \
    -v peer_memory="${peer_peak:-}" -v floor="$floor_micros" -v plain="$plain_micros" '
    function ms(micros) { return micros == "" ? "" : sprintf("%.0f ms", micros / 1000) }
    function mb(kib) { return kib ? sprintf("%.1f MB", kib / 1024) : "" }
    function ratio(a, b) { return a == "" || b == "" ? "" : sprintf("%.2fx", a / b) }
    BEGIN {
      printf row, job, ms(time), mb(memory), faults, peer, ms(peer_time), mb(peer_memory),
        ratio(peer_time, time), ms(floor), ratio(time, floor), ms(plain), ratio(time, plain)
    }'
}

# counts FILE...: prints the options of text_floor that write as many reals, integers and lines as
# the files hold. A line's CR is no part of its last field.
counts() {
  awk '{
      sub(/\r$/, "")
      for (k = 1; k <= NF; k++) {
        if ($k ~ /^[-+]?[0-9]+$/) integers++
        else if ($k ~ /^[-+]?[0-9]*\.?[0-9]*([eE][-+]?[0-9]+)?$/ && $k ~ /[0-9]/) reals++
      }
    }
    END { printf "-reals %d -integers %d -lines %d\n", reals, integers, NR }' "$@"
}

# outputs FILE...: prints the options of text_floor that write files of the same sizes.
outputs() {
  local file k=0
  for file; do
    printf -- '-o floor%d.out %d ' $((++k)) "$(stat -c %s "$file")"
  done
}

# floors INPUTS OUTPUTS: prints the floor and the plain way of a job that reads the words of INPUTS
# in turn, a file named twice being read twice, and writes the files of OUTPUTS.
floors() {
  # shellcheck disable=SC2086 # both are lists of words
  printf '%s\n' "text_floor $(outputs $2) $1" "text_floor -numbers $(counts $2) $(outputs $2) $1"
}
