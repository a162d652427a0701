# Transforms, exports and joins the converted grid.
source "$root/bench/lib/grid.sh"

grid_with_peer
mshconv -quiet -cl -max 65535 grid.dxf >/dev/null 2>&1

# model_job LABEL COMMAND INPUTS OUTPUTS: the command, against a floor that reads the files of
# INPUTS, those that the command reads whole, and writes as many bytes as those of OUTPUTS.
model_job() {
  sh -c "$2" >/dev/null 2>&1
  mapfile -t bars < <(floors "$3" "$4")
  job "$1" "$2" "${bars[@]}"
}

model_job "mshtrans (64,800 triangles)" "mshtrans -s -1 2 3 -r 10 20 30 -o turned grid" \
  "grid.msh grid.ply grid.mat grid.grp" "turned.msh turned.ply turned.mat turned.grp"
model_job "mshcad (64,800 triangles)" "mshcad -o back.dxf grid.msh" "grid.msh grid.ply" back.dxf
model_job "mshjoin (64,800 triangles)" "mshjoin -o joined grid.msh" \
  "grid.msh grid.ply grid.mat grid.grp" "joined.msh joined.ply joined.mat joined.grp"
