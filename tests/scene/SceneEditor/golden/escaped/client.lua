maps[7]={
		sceneId=7,
		sceneName='Map\'7\\b',
		width=10,
		height=10,
		altitude=0,
		points={{id=70,type=3,pos_x=0,pos_y=0,target_scene='a\'b\\c', target_point_x=0, target_point_y=0, },},
		monsterSpawns={},
		otherObjs={{pos_x=0,pos_y=0,pos_z=0,resName='npc\\\'); os.exit() --',type=1,eulerAngles=0,scale_x=0,scale_y=0,scale_z=0,wave=0, cross=0 },},
		collects={},
		areas={},
		}