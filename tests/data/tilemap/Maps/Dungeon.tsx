<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="Dungeon" tilewidth="16" tileheight="16" tilecount="4" columns="4">
 <image source="dungeon.png" width="64" height="16"/>
 <tile id="0">
  <properties>
   <property name="tile" value="Tiles/Ground"/>
  </properties>
 </tile>
 <tile id="1" type="Solid">
  <properties>
   <property name="tile" value="Tiles/Wall"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="collider" value="Grid"/>
   <property name="sprite" value="Sprites/Dungeon:spikes"/>
  </properties>
 </tile>
</tileset>
