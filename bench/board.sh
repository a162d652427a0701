# The board tools against boardsim. The peer is the time that the same bytes need on a real line.

boardsim >device.txt &
trap "kill $!" EXIT
until [[ -s device.txt ]]; do sleep 0.1; done
QRV_SERIAL=$(<device.txt)
export QRV_SERIAL
head -c $((2 << 20)) /dev/urandom >memory.bin

peer_label='a line of 115200 bits/s' peer_micros=$(((2 << 20) * 10 * 1000000 / 115200)) peer_peak=0
job 'mpoke, 2 MB' 'mpoke -nmemory.bin -a80000000 -B115200'
job 'mdump, 2 MB' 'mdump -ncopy.bin -a80000000 -s200000 -B115200'
cmp memory.bin copy.bin

# Here the time is that spent on the processor.
printf 'local sleep 5\nlocal quit\n' >idle.txt
TIMEFORMAT='%3U %3S %3R'
read -r user system elapsed < <({ time hostterm idle.txt </dev/null >/dev/null; } 2>&1)
awk -v row="$row_format" -v user="$user" -v kernel="$system" -v elapsed="$elapsed" 'BEGIN {
  printf row, "hostterm, idle: share of a core", sprintf("%.2f %%", 100 * (user + kernel) / elapsed),
    "", "", "", "", "", "", "", "", "", ""
}'
