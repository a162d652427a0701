# What every benchmark is made of. scripts/bench sources this, then each bench/NAME.sh in an empty
# directory, with the kit's programs on the PATH and the repository in $root.

row_format='| %-44s | %9s | %9s | %-30s | %9s | %9s | %8s | %9s | %8s |\n'

print_heading() {
  printf "$row_format" job time memory peer time memory speed-up floor "to floor"
  printf "$row_format" - - - - - - - - - | tr ' ' -
}

# measure COMMAND: runs a shell command several times. Sets $micros to the best wall time and $peak
# to the largest resident size, in KiB, of any one of its processes.
measure() {
  local run start elapsed
  micros=
  for ((run = 0; run < ${RUNS:-5}; run++)); do
    start=${EPOCHREALTIME//[!0-9]/}
    if ! /usr/bin/time -o peak.txt -f %M sh -c "$1" >output.txt 2>&1; then
      echo "failed: $1" >&2
      cat output.txt >&2
      exit 1
    fi
    elapsed=$((${EPOCHREALTIME//[!0-9]/} - start))
    if [[ -z $micros ]] || ((elapsed < micros)); then micros=$elapsed; fi
  done
  peak=$(<peak.txt)
}

# peer LABEL COMMAND: measures what the following jobs are compared with.
peer() {
  measure "$2"
  peer_label=$1 peer_micros=$micros peer_peak=$peak
}

# job LABEL COMMAND [FLOOR]: measures one of ours and prints its row. FLOOR is a command that does
# only the bare work of the job; the row then shows how many times the floor's time the job takes.
job() {
  local floor_micros=
  if (($# > 2)); then
    measure "$3"
    floor_micros=$micros
  fi
  measure "$2"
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
