# Links the converted grid, against a floor that reads the set and writes as many bytes.
source "$root/bench/lib/grid.sh"

grid_with_peer
mshconv -quiet -cl -max 65535 grid.dxf >/dev/null 2>&1
mshbind -o grid.gmf grid >/dev/null 2>&1
job "mshbind (64,800 triangles)" "mshbind -o grid.gmf grid" \
  "text_floor -bytes $(stat -c %s grid.gmf) -o floor.gmf grid.msh grid.ply grid.mat grid.grp"
