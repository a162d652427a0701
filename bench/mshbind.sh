# Links the converted grid, then many small models and many grids: the time and the page faults of
# a model must not grow with the models before it.
source "$root/bench/lib/grid.sh"

grid_with_peer
wavy_grid 22 >small.dxf
for drawing in grid small; do mshconv -quiet -cl -max 65535 $drawing.dxf >/dev/null 2>&1; done

# link LABEL MODEL COUNT: links COUNT copies of the model, against a floor that reads the files
# that mshbind reads as often, and writes as many bytes.
link() {
  local inputs='' k
  : >models.arg
  for ((k = 0; k < $3; k++)); do
    inputs+="$2.msh $2.ply $2.mat "
    echo "$2" >>models.arg
  done
  mshbind -o linked.gmf models.arg >/dev/null 2>&1
  job "$1" "mshbind -o linked.gmf models.arg" "text_floor $(outputs linked.gmf) $inputs" \
    "text_floor -numbers $(outputs linked.gmf) $inputs"
}

link "mshbind (64,800 triangles)" grid 1
peer
for count in 128 512 1024; do
  link "mshbind, $count models of 968 triangles" small $count
  micros[count]=$job_micros page_faults[count]=$job_faults
done
awk -v row="$row_format" -v time="${micros[1024]} ${micros[128]}" \
  -v faults="${page_faults[1024]} ${page_faults[128]}" '
  function growth(pair, parts) {
    split(pair, parts, " ")
    return sprintf("%.2fx", (parts[1] / 1024) / (parts[2] / 128))
  }
  BEGIN {
    printf row, "mshbind, a model of 1,024 against one of 128", growth(time), "", growth(faults),
      "", "", "", "", "", "", "", ""
  }'
RUNS=3 link "mshbind, 64 models of 64,800 triangles" grid 64
