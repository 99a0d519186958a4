<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="Room_DungeonBlue" tilewidth="16" tileheight="16" tilecount="4" columns="0">
 <tile id="0" type="Ground">
  <properties>
   <property name="tile" value="Tiles/DungeonBlue/Ground"/>
  </properties>
 </tile>
 <tile id="1" type="Walls">
  <properties>
   <property name="tile" value="Tiles/DungeonBlue/Walls"/>
  </properties>
 </tile>
 <tile id="2" type="WallsToGround">
  <properties>
   <property name="tile" value="Tiles/DungeonBlue/WallsToGround"/>
  </properties>
 </tile>
 <tile id="3" type="GroundDecoration">
  <properties>
   <property name="tile" value="Tiles/DungeonBlue/GroundDecoration"/>
  </properties>
 </tile>
</tileset>
