# What every benchmark is made of. scripts/bench sources this, then each bench/NAME.sh in an empty
# directory, with the kit's programs on the PATH and the repository in $root.

row_format='| %-44s | %9s | %9s | %-30s | %9s | %9s | %8s | %9s | %8s |\n'

print_heading() {
  printf "$row_format" job time memory peer time memory speed-up floor "to floor"
  printf "$row_format" - - - - - - - - - | tr ' ' -
}

# measure COMMAND...: runs the commands in turn, one after the other, for several rounds, so that a
# change in the machine's speed falls on each of them alike. Sets best[K] to the best wall time of
# the K-th command, in microseconds, and most[K] to the largest resident size, in KiB, of any one
# of its processes.
measure() {
  local run k elapsed peak
  best=() most=()
  for ((run = 0; run < ${RUNS:-5}; run++)); do
    for ((k = 1; k <= $#; k++)); do
      if ! timed result.txt "${!k}" >output.txt 2>&1; then
        echo "failed: ${!k}" >&2
        cat output.txt >&2
        exit 1
      fi
      read -r elapsed peak <result.txt
      if [[ -z ${best[k]:-} ]] || ((elapsed < best[k])); then best[k]=$elapsed; fi
      if [[ -z ${most[k]:-} ]] || ((peak > most[k])); then most[k]=$peak; fi
    done
  done
}

# peer LABEL COMMAND: what the following jobs are compared with. Each job measures it again, in
# turn with itself.
peer() {
  peer_label=$1 peer_command=$2
}

# job LABEL COMMAND [FLOOR]: measures one of ours, in turn with the peer and, if given, FLOOR: a
# command that does only the bare work of the job. Prints its row, which then shows how many times
# the floor's time the job takes too. A peer without a command is a time set in $peer_micros.
job() {
  local commands=("$2") floor_micros=
  (($# > 2)) && commands+=("$3")
  [[ -n ${peer_command:-} ]] && commands+=("$peer_command")
  measure "${commands[@]}"
  local micros=${best[1]} peak=${most[1]}
  (($# > 2)) && floor_micros=${best[2]}
  if [[ -n ${peer_command:-} ]]; then
    peer_micros=${best[${#commands[@]}]} peer_peak=${most[${#commands[@]}]}
  fi
  awk -v row="$row_format" -v job="$1" -v time="$micros" -v memory="$peak" \
    -v peer="$peer_label" -v peer_time="$peer_micros" -v peer_memory="$peer_peak" \
    -v floor="$floor_micros" '
    function ms(micros) { return sprintf("%.0f ms", micros / 1000) }
    function mb(kib) { return kib ? sprintf("%.1f MB", kib / 1024) : "" }
    BEGIN {
      printf row, job, ms(time), mb(memory), peer, ms(peer_time), mb(peer_memory),
        sprintf("%.2fx", peer_time / time), floor ? ms(floor) : "",
        floor ? sprintf("%.2fx", time / floor) : ""
    }'
}

# counts FILE...: prints the options of text_floor that write as many reals, integers and lines as
# the files hold.
counts() {
  awk '{
      for (k = 1; k <= NF; k++) {
        if ($k ~ /^[-+]?[0-9]+$/) integers++
        else if ($k ~ /^[-+]?[0-9]*\.?[0-9]*([eE][-+]?[0-9]+)?$/ && $k ~ /[0-9]/) reals++
      }
    }
    END { printf "-reals %d -integers %d -lines %d\n", reals, integers, NR }' "$@"
}
